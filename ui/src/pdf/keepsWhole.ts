// How many lines texts take in a card, estimated before layout, for the boxes
// that move whole to the next page rather than split: a label with a short
// value, a row of relationship tags, a thread box, a pacing row. The PDF
// layer cuts off a box kept whole that is taller than a page, losing its end;
// so a box whose texts could fill more than a page may split instead. The
// measure is the texts' width in units of an average Latin letter, an East
// Asian letter counting two and a line break a full line.
const kLineUnits = 90;
// A page's text area holds about 40 lines; the budget leaves room for a
// card's labels and spacing.
const kPageLines = 22;

const kWide = /[\p{sc=Han}\p{sc=Hiragana}\p{sc=Katakana}\p{sc=Hangul}\p{sc=Bopomofo}\u3000-\u303f\uff00-\uffef]/u;

function widthUnits(text: string): number {
  let units = 0;
  for (const character of text) {
    if (character === '\n') units += kLineUnits;
    else units += kWide.test(character) ? 2 : 1;
  }
  return units;
}

/** True when the texts together take no more than `lines` lines. */
export function withinLines(texts: readonly string[], lines: number): boolean {
  return texts.reduce((units, text) => units + widthUnits(text), 0) <= lines * kLineUnits;
}

/** True when the texts could not fill a page: their box may move whole. */
export function keepsWhole(texts: readonly string[]): boolean {
  return withinLines(texts, kPageLines);
}
