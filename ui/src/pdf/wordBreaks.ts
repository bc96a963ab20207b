// Where the PDF layer may break a line inside a "word" (a stretch without
// spaces). Words are never hyphenated: a line breaks at a space. Chinese and
// Japanese are written without spaces, so a whole paragraph reads as one
// word; there a line may break between characters where the Unicode line
// breaking rules allow it (not before a closing mark or a small kana, not
// after an opening mark), with no hyphen, or the paragraph would run off the
// page.
import { LineBreaker } from 'linebreak';

type WordPart = { string: string; hyphen: null };

const kUnspacedScript = /[\p{sc=Han}\p{sc=Hiragana}\p{sc=Katakana}\p{sc=Bopomofo}]/u;

export function wordBreaks(word: string): (string | WordPart)[] {
  if (!kUnspacedScript.test(word)) return [word];
  const parts: WordPart[] = [];
  const breaker = new LineBreaker(word);
  let start = 0;
  for (let next = breaker.nextBreak(); next; next = breaker.nextBreak()) {
    if (next.position <= start) continue;
    parts.push({ string: word.slice(start, next.position), hyphen: null });
    start = next.position;
  }
  return parts;
}
