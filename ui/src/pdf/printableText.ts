// Readies the texts of a report for the PDF layer, which draws every
// character it is given with the first face that has a glyph for it, and
// with a stand-in face (whose glyphs are wrong) when none has:
// - characters meant to be invisible (zero-width space, word joiner, byte
//   order mark, joiners, variation selectors, tags) are left out, so that
//   they print as nothing. The PDF layer gives a joiner to the first face
//   that has it, never to the emoji face with the parts it joins, so no
//   face draws a joined emoji sequence whole: its parts print side by side;
// - letters written as a base and combining accents are composed, as the
//   faces hold them; an enclosing mark (the frame of a keycap emoji) is left
//   out, since a face other than its base's would draw it over what follows;
// - the marks that steer shaping or the order of right-to-left text stay:
//   the faces draw them with no width;
// - the PDF layer counts a character beyond the Basic Multilingual Plane
//   (most emoji) as one place where the text counts two, and so draws what
//   follows such a character in the same face over it, or not at all. Each
//   one is followed by a zero-width non-joiner, which another face draws,
//   so that it ends its stretch of that face;
// - a line whose first letter belongs to a right-to-left script is set
//   apart as right-to-left, so that its words and punctuation read in
//   their order inside the report's left-to-right lines.

// Invisible characters that steer layout, kept: the soft hyphen, the
// combining grapheme joiner, the zero-width non-joiner, the direction marks,
// embeddings and overrides.
const kInvisible = /(?![\u00AD\u034F\u200C\u200E\u200F\u202A-\u202E])\p{Default_Ignorable_Code_Point}/gu;

const kEnclosingMark = /\p{Me}/gu;

const kBeyondTheBasicPlane = /[\u{10000}-\u{10FFFF}](?=[^ \n])/gu;
const kNonJoiner = '\u200C';

const kFirstStrong = /[\p{L}\u200E\u200F]/u;
const kRightToLeftLetter =
  /[\p{sc=Hebrew}\p{sc=Arabic}\p{sc=Syriac}\p{sc=Thaana}\p{sc=Nko}\p{sc=Samaritan}\p{sc=Mandaic}\p{sc=Adlam}\u200F]/u;

const kLeftToRightEmbedding = '\u202A';
const kRightToLeftEmbedding = '\u202B';
const kPopEmbedding = '\u202C';
const kRightToLeftMark = '\u200F';

function startsRightToLeft(text: string): boolean {
  const first = kFirstStrong.exec(text);
  return first !== null && kRightToLeftLetter.test(first[0]);
}

// No face has the direction isolates nor the Arabic letter mark; the
// embeddings and the right-to-left mark, which the faces have, steer almost
// the same way. A first-strong isolate takes the direction of what follows.
function withDirectionMarksTheFacesHave(text: string): string {
  return text.replace(/[\u061C\u2066-\u2069]/g, (mark, offset: number) => {
    if (mark === '\u061C') return kRightToLeftMark;
    if (mark === '\u2066') return kLeftToRightEmbedding;
    if (mark === '\u2067') return kRightToLeftEmbedding;
    if (mark === '\u2069') return kPopEmbedding;
    return startsRightToLeft(text.slice(offset + 1)) ? kRightToLeftEmbedding : kLeftToRightEmbedding;
  });
}

/** One text as the PDF report prints it. */
export function printableText(text: string): string {
  return withDirectionMarksTheFacesHave(text.normalize('NFC'))
    .replace(kInvisible, '')
    .replace(kEnclosingMark, '')
    .replace(kBeyondTheBasicPlane, `$&${kNonJoiner}`)
    .split('\n')
    .map((line) => (startsRightToLeft(line) ? `${kRightToLeftEmbedding}${line}${kPopEmbedding}` : line))
    .join('\n');
}

/** Every text in a record of plain data (props of the report), readied to print. */
export function printableTexts<T>(value: T): T {
  if (typeof value === 'string') return printableText(value) as T;
  if (Array.isArray(value)) return value.map((entry: unknown) => printableTexts(entry)) as T;
  if (value !== null && typeof value === 'object') {
    return Object.fromEntries(Object.entries(value).map(([key, entry]) => [key, printableTexts(entry)])) as T;
  }
  return value;
}
