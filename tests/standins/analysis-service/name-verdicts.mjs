// The stand-in's judgement of candidate character names: a name is a
// character's when each of its words begins with a capital letter (or its
// script has no letter case) and it is not a capitalised word that starts
// sentences or names days, months and titles.
const kNotNames = new Set([
  'a', 'after', 'all', 'an', 'and', 'april', 'august', 'before', 'but', 'chapter', 'christmas', 'december',
  'february', 'friday', 'god', 'he', 'her', 'his', 'i', 'if', 'it', 'january', 'july', 'june', 'march', 'may',
  'monday', 'mr', 'mrs', 'ms', 'no', 'november', 'now', 'october', 'oh', 'saturday', 'september', 'she', 'so',
  'sunday', 'then', 'there', 'they', 'thursday', 'tuesday', 'we', 'wednesday', 'what', 'when', 'yes', 'you',
]);

export function isCharacterName(name) {
  if (typeof name !== 'string') return false;
  const words = name.trim().split(/\s+/u).filter(Boolean);
  if (!words.length || kNotNames.has(words.join(' ').toLowerCase())) return false;
  return words.every((word) => !/^\p{Ll}/u.test(word) && /\p{L}/u.test(word));
}

// The reply to a verification request: {"results": {name: verdict, …}}.
export function verifyNames(request) {
  const results = {};
  for (const candidate of Array.isArray(request?.candidates) ? request.candidates : []) {
    if (typeof candidate?.name === 'string') results[candidate.name] = isCharacterName(candidate.name);
  }
  return { results };
}
