// The stand-in's judgement of candidate character names, as a careful reader
// of the manuscript's language judges them from the passages the app sends:
// a name that is no name at all (a function word before it, only titles, a
// day, a nationality, an exclamation) is rejected; one the passages show as a
// person (a title before it, a speech verb beside it, "his" or "her" after its
// verb, "'s mother", ", who") is confirmed; one they show as a place or a word
// ("in" before it, or twice "to", "of", "at" or "the"; written in lower case
// elsewhere) is rejected; the rest, and names the passages show both ways,
// are left to the writer.
import { cuesOf } from './name-cues.mjs';

const words = (text) => text.trim().split(/\s+/u);

// Titles, without the full stop of an abbreviation.
const kTitles = new Set(words(`
  mr mrs ms messrs miss mister master madam sir dame lady lord dr doctor prof professor rev reverend capt captain
  col colonel maj major gen general lt lieutenant sgt sergeant inspector constable admiral commander
  judge st saint king queen prince princess duchess count countess baron baroness marquis emperor
  m mme mlle monsieur madame mademoiselle messieurs maître docteur capitaine général comte comtesse duc
  duchesse marquise vicomte roi reine
  sr sra srta señor señora señorita doña dra doctora profesor profesora capitán coronel teniente conde
  condesa duque duquesa marqués marquesa reina fray
  senhor senhora senhorita doutor doutora professora capitão tenente condessa rainha frei
  sig signor signore signora signorina dott dottor dottore dottoressa professore avv capitano colonnello
  generale conte contessa duca duchessa marchese barone principe principessa
  hr herr herrn fr frau frl fräulein doktor hauptmann oberst leutnant kapitän graf gräfin fürst fürstin
  herzog herzogin prinz prinzessin kaiser könig königin
  господин госпожа доктор капитан полковник генерал майор граф графиня князь княгиня княжна барон
`));

// A saint's name is a church's or a village's as often as a person's.
const isPersonTitle = (word) => kTitles.has(word) && word !== 'st' && word !== 'saint';

const kNotNames = new Set(words(`
  monday tuesday wednesday thursday friday saturday sunday january february march april may june july
  august september october november december christmas god chapter prologue epilogue
`));

const bare = (word) => word.toLowerCase().replace(/\.$/u, '');

// Whether the name itself can be one: each word capitalised (or in a script
// without letter case), not opening with a function word of the language,
// not made only of titles, no day, month or heading, and not by itself a
// nationality, a language, a deity or an exclamation of the language.
export function isCharacterName(name, language) {
  if (typeof name !== 'string') return false;
  const nameWords = words(name).filter(Boolean);
  if (!nameWords.length) return false;
  if (!nameWords.every((word) => !/^\p{Ll}/u.test(word) && /\p{L}/u.test(word))) return false;
  const { spaced } = cuesOf(language);
  if (spaced?.functionWords.has(bare(nameWords[0]))) return false;
  if (nameWords.every((word) => kTitles.has(bare(word)))) return false;
  if (nameWords.some((word) => kNotNames.has(bare(word)))) return false;
  // "Mercy" is no name, "Mercy Lewis" is.
  return !(nameWords.length === 1 && spaced?.notNames.has(bare(name)));
}

const kLetter = /[\p{L}\p{M}\p{N}]/u;

// Each place where the name stands whole in a passage, with the text before
// and after it. Names in scripts without spaces stand anywhere.
function occurrences(name, passages, unspaced) {
  const found = [];
  for (const passage of passages) {
    for (let at = passage.indexOf(name); at !== -1; at = passage.indexOf(name, at + name.length)) {
      const before = passage.slice(0, at);
      const after = passage.slice(at + name.length);
      if (!unspaced && (kLetter.test(before.slice(-1)) || kLetter.test(after.slice(0, 1)))) continue;
      found.push({ before, after });
    }
  }
  return found;
}

// '"Come in," said Emma', '— сказал Иван', '…, dit Marie': a speech verb
// before a name speaks for it only right after the words it reports.
const kAfterQuotation = /["”»’—–,]\s*[\p{L}'’]+\s+$/u;

// What one passage shows of the name, in a language written with spaces:
// whether it shows a person, and whether a place or a thing, surely
// ("in Coketown", "Stone Lodge, which") or only maybe ("to Rachael", "the
// Dodger": people are spoken to and nicknamed too).
function spacedCues({ before, after }, cues) {
  const has = (set, word) => word !== undefined && (set?.has(word.toLowerCase()) ?? false);
  const previous = before.match(/([\p{L}\p{M}'’.]+)\s+$/u)?.[1];
  const [, next, nextButOne] = after.match(/^\s+([\p{L}\p{M}'’]+)(?:\s+([\p{L}\p{M}]+))?/u) ?? [];
  const afterComma = after.match(/^\s*,\s*(\p{L}+)/u)?.[1];
  const possessed = after.match(/^['’]s\s+(\p{L}+)/u)?.[1];
  const person = (previous !== undefined && isPersonTitle(bare(previous)))
    || (has(cues.speechVerbs, previous) && kAfterQuotation.test(before))
    || has(cues.speechVerbs, next)
    || (has(cues.pronouns, nextButOne) && !has(cues.functionWords, next))
    || has(cues.personRelatives, afterComma)
    || has(cues.personNouns, possessed);
  if (has(cues.thingRelatives, afterComma)) return { person, place: 'sure' };
  // "at Adeline's", "of Granny Mingott's orders", "at Adeline Archer's": the
  // place is the person's, or the name only part of a longer one; and "the
  // Gradgrind children" names a family, not a thing.
  if (/^(['’]s?(?!\p{L})|\s+\p{Lu})/u.test(after)) return { person, place: null };
  const attributive = next !== undefined && /^\p{Ll}/u.test(next) && !has(cues.functionWords, next);
  const article = (set) => has(set, previous) && !attributive;
  let place = null;
  if (has(cues.placesAfter, previous) || article(cues.articles)
    || (cues.elidedArticles && /(^|[^\p{L}])[lL]['’]$/u.test(before))) place = 'sure';
  else if (has(cues.placesOrPeopleAfter, previous) || article(cues.nicknameArticles)) place = 'maybe';
  return { person, place };
}

function unspacedCues({ before, after }, cues) {
  const place = (cues.placeBefore?.test(before) ?? false) || (cues.placeAfter?.test(after) ?? false);
  return { person: cues.personAfter?.test(after) ?? false, place: place ? 'sure' : null };
}

// Whether the passages show the name written in lower case: a word, not a name.
function writtenInLowerCase(name, passages) {
  const lower = name.toLowerCase();
  return lower !== name && occurrences(lower, passages, false).length > 0;
}

// true: a person; false: no person; undefined: the writer decides. A place
// needs one sure sign or two that may also fit a person.
export function judgeName(name, passages, language) {
  if (!isCharacterName(name, language)) return false;
  const { spaced, unspaced } = cuesOf(language);
  const texts = passages.filter((passage) => typeof passage === 'string');
  let person = isPersonTitle(bare(words(name)[0])) && words(name).length > 1;
  let place = writtenInLowerCase(name, texts);
  let maybePlaces = 0;
  for (const occurrence of occurrences(name, texts, unspaced !== undefined)) {
    const shown = unspaced ? unspacedCues(occurrence, unspaced) : spacedCues(occurrence, spaced);
    person ||= shown.person;
    place ||= shown.place === 'sure';
    if (shown.place === 'maybe') maybePlaces += 1;
  }
  place ||= maybePlaces >= 2;
  if (person !== place) return person;
  return undefined;
}

// The reply to a verification request: {"results": {name: verdict, …}}, the
// names left to the writer absent, as the app then keeps them pending.
export function verifyNames(request) {
  const results = {};
  const language = typeof request?.language === 'string' ? request.language : undefined;
  for (const candidate of Array.isArray(request?.candidates) ? request.candidates : []) {
    if (typeof candidate?.name !== 'string') continue;
    const passages = Array.isArray(candidate.context) ? candidate.context : [];
    const verdict = judgeName(candidate.name, passages, language);
    if (verdict !== undefined) results[candidate.name] = verdict;
  }
  return { results };
}
