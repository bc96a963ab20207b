// Character cards and thread boxes move whole to the next page rather than
// split across two. So do quotation and gap boxes, the pacing map's rows and a
// card's row of relationship tags: the PDF layer splits a box whose text fits
// but whose bottom padding does not, and the padding alone would open the
// next page (or fill it, at the end of a section). The PDF layer cuts off a
// block kept whole that is taller than a page, losing its end; so a block
// whose texts could fill more than a page may split instead. The measure is
// the texts' width in units of an average Latin letter, an East Asian letter
// counting two and a line break a full line; the budget leaves room for the
// card's labels and spacing.
const kLineUnits = 90;
const kPageBudgetUnits = 22 * kLineUnits;

const kWide = /[\p{sc=Han}\p{sc=Hiragana}\p{sc=Katakana}\p{sc=Hangul}\p{sc=Bopomofo}\u3000-\u303f\uff00-\uffef]/u;

function widthUnits(text: string): number {
  let units = 0;
  for (const character of text) {
    if (character === '\n') units += kLineUnits;
    else units += kWide.test(character) ? 2 : 1;
  }
  return units;
}

export function keepsWhole(texts: readonly string[]): boolean {
  return texts.reduce((units, text) => units + widthUnits(text), 0) <= kPageBudgetUnits;
}
