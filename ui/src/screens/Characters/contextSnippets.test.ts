import { describe, expect, it } from 'vitest';
import { parseSnippets } from './contextSnippets';

describe('parseSnippets', () => {
  it.each([
    { name: 'no value', stored: null, snippets: [] },
    { name: 'an empty text', stored: '', snippets: [] },
    { name: 'an empty array', stored: '[]', snippets: [] },
    { name: 'texts in array order', stored: '["b said","a said"]', snippets: ['b said', 'a said'] },
    { name: 'text that is not JSON', stored: '["unterminated', snippets: [] },
    { name: 'JSON that is not an array', stored: '"one passage"', snippets: [] },
    { name: 'elements that are not texts are left out', stored: '[1,"kept",null,{"a":1}]', snippets: ['kept'] },
  ])('$name', ({ stored, snippets }) => {
    expect(parseSnippets(stored)).toStrictEqual(snippets);
  });
});
