import { describe, expect, it } from 'vitest';
import { printableText, printableTexts } from './printableText';

const RLE = '\u202B';
const LRE = '\u202A';
const PDF = '\u202C';
const ZWNJ = '\u200C';

describe('printableText', () => {
  it.each([
    { name: 'zero-width space, byte order mark and word joiner print as nothing', text: 'a\u200Bb\uFEFFc\u2060d', printed: 'abcd' },
    { name: 'a joined emoji sequence keeps its parts, each ending its stretch', text: '👩\u200D👩\u200D👧 end', printed: `👩${ZWNJ}👩${ZWNJ}👧 end` },
    { name: 'an emoji before a sign ends its stretch', text: '🚀✦', printed: `🚀${ZWNJ}✦` },
    { name: 'an emoji with a skin tone keeps both', text: '👍🏽', printed: `👍${ZWNJ}🏽` },
    { name: 'an emoji before a space or at the end needs nothing', text: '🚀 go 🚀', printed: '🚀 go 🚀' },
    { name: 'variation selectors and tags print as nothing', text: '❤\uFE0F 🏴\u{E0067}\u{E0062}\u{E0065}\u{E006E}\u{E0067}\u{E007F}', printed: '❤ 🏴' },
    { name: 'the frame of a keycap is left out, its digit stays', text: '1\uFE0F\u20E3 left', printed: '1 left' },
    { name: 'a letter and its combining accent are composed', text: 'Lo\u0301pez', printed: 'López' },
    { name: 'a soft hyphen stays for the line breaker', text: 'Ka\u00ADmel', printed: 'Ka\u00ADmel' },
    { name: 'a line that starts in Hebrew is set right to left', text: 'מרים כהן, 1972', printed: `${RLE}מרים כהן, 1972${PDF}` },
    { name: 'digits and quotes before the first Arabic letter do not decide', text: '"3 ليلى"', printed: `${RLE}"3 ليلى"${PDF}` },
    { name: 'a line that starts in Latin stays left to right', text: 'Miriam (מרים)', printed: 'Miriam (מרים)' },
    { name: 'each line of a text is judged alone', text: 'Miriam\nמרים\n', printed: `Miriam\n${RLE}מרים${PDF}\n` },
    { name: 'a Persian non-joiner stays', text: 'می\u200Cخواهم', printed: `${RLE}می\u200Cخواهم${PDF}` },
    { name: 'isolates become the embeddings the faces have', text: 'a \u2067שלום\u2069 \u2068Ana\u2069 \u2066x\u2069', printed: `a ${RLE}שלום${PDF} ${LRE}Ana${PDF} ${LRE}x${PDF}` },
    { name: 'a first-strong isolate takes the direction of the word it holds', text: 'Ana said \u2068"3 שלום"\u2069 twice', printed: `Ana said ${RLE}"3 שלום"${PDF} twice` },
    { name: 'the Arabic letter mark becomes the right-to-left mark', text: 'x\u061C1', printed: 'x\u200F1' },
  ])('$name', ({ text, printed }) => {
    expect(printableText(text)).toBe(printed);
  });
});

it('readies every text of a record and leaves other values alone', () => {
  const record = { title: 'a\u200Bb', count: 3, missing: null, deep: { list: ['c\uFEFFd', 4], flag: true } };
  expect(printableTexts(record)).toStrictEqual({ title: 'ab', count: 3, missing: null, deep: { list: ['cd', 4], flag: true } });
});
