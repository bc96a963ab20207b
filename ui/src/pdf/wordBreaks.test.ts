import { expect, it } from 'vitest';
import { wordBreaks } from './wordBreaks';

const texts = (word: string) => wordBreaks(word).map((part) => (typeof part === 'string' ? part : part.string));

it.each([
  { name: 'a word stays whole', word: 'extraordinarily', parts: ['extraordinarily'] },
  { name: 'a hyphenated word stays whole', word: 'on-the-nose', parts: ['on-the-nose'] },
  { name: 'a Korean word stays whole', word: '바다를', parts: ['바다를'] },
  { name: 'Chinese breaks between characters', word: '风暴到来', parts: ['风', '暴', '到', '来'] },
  { name: 'a closing mark stays with what it follows', word: '海。山', parts: ['海。', '山'] },
  { name: 'an opening mark stays with what follows it', word: '海「山」', parts: ['海', '「山」'] },
  { name: 'no break before a small kana', word: 'ロッジ', parts: ['ロッ', 'ジ'] },
])('$name', ({ word, parts }) => {
  expect(texts(word)).toStrictEqual(parts);
  expect(wordBreaks(word).every((part) => typeof part === 'string' || part.hyphen === null)).toBe(true);
});
