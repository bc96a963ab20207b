// Where the PDF layer may break a line inside a "word" (a stretch without
// spaces). Words are not hyphenated: a line breaks at a space. But a stretch
// that no line could hold would run off the page, so:
// - Chinese and Japanese are written without spaces, so a whole paragraph
//   reads as one word; there a line may break between characters where the
//   Unicode line breaking rules allow it (not before a closing mark or a
//   small kana, not after an opening mark), with no hyphen;
// - Thai, Lao, Khmer and Burmese are written without spaces between words
//   too; there a line may break between words, as the platform's dictionary
//   finds them, with no hyphen;
// - a stretch longer than any line is sure to hold: a word of letters may
//   break between its syllables, with a hyphen, where the line breaker finds
//   it worth the cost; anything else (a web address, a path, a row of signs)
//   may break between any two characters, with no hyphen, since a hyphen
//   would change what it says.
import { LineBreaker } from 'linebreak';

type WordPart = { string: string; hyphen: null | '-' };
type Hyphenate = (word: string) => string[];

const kUnspacedScript = /[\p{sc=Han}\p{sc=Hiragana}\p{sc=Katakana}\p{sc=Bopomofo}]/u;
const kDictionaryScript = /[\p{sc=Thai}\p{sc=Lao}\p{sc=Khmer}\p{sc=Myanmar}]/u;
const kLetters = /^[\p{L}\p{M}]+$/u;

// At the report's largest size (the title, 28 points) a line holds some 35
// characters; body text holds about 90.
const kLongestUnbrokenRun = 30;
// A syllable longer than this is cut further.
const kLongestPiece = 12;

const graphemes = new Intl.Segmenter(undefined, { granularity: 'grapheme' });
const words = new Intl.Segmenter('th', { granularity: 'word' });

const whole = (parts: string[], hyphen: WordPart['hyphen']): WordPart[] =>
  parts.filter((part) => part !== '').map((part) => ({ string: part, hyphen }));

function unicodeLineBreaks(word: string): string[] {
  const parts: string[] = [];
  const breaker = new LineBreaker(word);
  let start = 0;
  for (let next = breaker.nextBreak(); next; next = breaker.nextBreak()) {
    if (next.position <= start) continue;
    parts.push(word.slice(start, next.position));
    start = next.position;
  }
  return parts;
}

const graphemesOf = (text: string) => Array.from(graphemes.segment(text), (segment) => segment.segment);

function inPieces(text: string, size: number): string[] {
  const characters = graphemesOf(text);
  const pieces: string[] = [];
  for (let start = 0; start < characters.length; start += size) pieces.push(characters.slice(start, start + size).join(''));
  return pieces;
}

function syllablesOf(word: string, hyphenate: Hyphenate | undefined): string[] {
  const syllables = hyphenate ? hyphenate(word) : [word];
  return syllables.flatMap((syllable) => inPieces(syllable, kLongestPiece));
}

/**
 * The parts of `word` between which a line may break. `hyphenate` is the PDF
 * layer's own syllable finder, used only for words too long for a line.
 */
export function wordBreaks(word: string, hyphenate?: Hyphenate): (string | WordPart)[] {
  if (kUnspacedScript.test(word)) return whole(unicodeLineBreaks(word), null);
  if (kDictionaryScript.test(word)) return whole(Array.from(words.segment(word), (segment) => segment.segment), null);
  if (word.length <= kLongestUnbrokenRun || graphemesOf(word).length <= kLongestUnbrokenRun) return [word];
  if (kLetters.test(word)) return whole(syllablesOf(word, hyphenate), '-');
  return whole(graphemesOf(word), null);
}
