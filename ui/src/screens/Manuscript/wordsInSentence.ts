// The Words label as it reads after a number inside a sentence ("12,345 words").
// German capitalises every noun, so "Wörter" keeps its capital there; the
// other languages take the label in lower case.
const kLanguagesThatCapitaliseNouns = new Set(['de']);

export function wordsInSentence(label: string, language: string): string {
  return kLanguagesThatCapitaliseNouns.has(language) ? label : label.toLowerCase();
}
