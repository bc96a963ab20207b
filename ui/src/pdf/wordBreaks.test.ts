import { expect, it } from 'vitest';
import { wordBreaks } from './wordBreaks';

const texts = (parts: ReturnType<typeof wordBreaks>) => parts.map((part) => (typeof part === 'string' ? part : part.string));
const hyphens = (parts: ReturnType<typeof wordBreaks>) => parts.map((part) => (typeof part === 'string' ? undefined : part.hyphen));

// The PDF layer's own syllable finder, as it hands it over: here, one cut
// after every eighth letter.
const syllables = (word: string) => word.match(/.{1,8}/gu) ?? [];

const kAddress = `https://example.com/${'abcdefghij'.repeat(25)}`;

it.each([
  { name: 'a word stays whole', word: 'extraordinarily', parts: ['extraordinarily'] },
  { name: 'a hyphenated word stays whole', word: 'on-the-nose', parts: ['on-the-nose'] },
  { name: 'a Korean word stays whole', word: '바다를', parts: ['바다를'] },
  { name: 'a word of 30 letters stays whole', word: 'a'.repeat(30), parts: ['a'.repeat(30)] },
  { name: 'Chinese breaks between characters', word: '风暴到来', parts: ['风', '暴', '到', '来'] },
  { name: 'a closing mark stays with what it follows', word: '海。山', parts: ['海。', '山'] },
  { name: 'an opening mark stays with what follows it', word: '海「山」', parts: ['海', '「山」'] },
  { name: 'no break before a small kana', word: 'ロッジ', parts: ['ロッ', 'ジ'] },
  { name: 'Thai breaks between its words', word: 'สวัสดีชาวโลก', parts: ['สวัสดี', 'ชาว', 'โลก'] },
])('$name', ({ word, parts }) => {
  const broken = wordBreaks(word, syllables);
  expect(texts(broken)).toStrictEqual(parts);
  expect(hyphens(broken).every((hyphen) => hyphen === undefined || hyphen === null)).toBe(true);
});

it('breaks a web address too long for a line between any two characters, with no hyphen', () => {
  const broken = wordBreaks(kAddress, syllables);
  expect(texts(broken)).toStrictEqual([...kAddress]);
  expect(new Set(hyphens(broken))).toStrictEqual(new Set([null]));
});

it('breaks a word too long for a line between its syllables, with a hyphen, in pieces of at most 12', () => {
  const word = 'Donaudampfschifffahrtsgesellschaftskapitänsmütze';
  const broken = wordBreaks(word, (whole) => [whole.slice(0, 5), whole.slice(5)]);
  expect(texts(broken).join('')).toBe(word);
  expect(texts(broken)).toStrictEqual(['Donau', 'dampfschifff', 'ahrtsgesells', 'chaftskapitä', 'nsmütze']);
  expect(new Set(hyphens(broken))).toStrictEqual(new Set(['-']));
});

it('never cuts a letter from its accent', () => {
  const word = 'e\u0301'.repeat(31);
  const parts = texts(wordBreaks(word));
  expect(parts.length).toBeGreaterThan(1);
  expect(parts.every((part) => part.length % 2 === 0)).toBe(true);
});
