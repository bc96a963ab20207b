// A chapter's word count as it reads inside its meta line. Most languages
// put the lower-cased Words label after the number ("12,345 words"); German
// keeps the capital of its nouns ("12.345 Wörter"). Russian nouns agree with
// the number before them, so no one form of the label follows every number:
// Russian puts the label first, as its other counted texts do ("Слов: 12 345").
const kLanguagesThatCapitaliseNouns = new Set(['de']);
const kLanguagesWithLabelFirst = new Set(['ru']);

export function wordCountInSentence(count: string, label: string, language: string): string {
  if (kLanguagesWithLabelFirst.has(language)) return `${label}: ${count}`;
  return `${count} ${kLanguagesThatCapitaliseNouns.has(language) ? label : label.toLowerCase()}`;
}
