import i18next from 'i18next';
import { describe, expect, it } from 'vitest';
import type { AnalysisType } from '../../bridge/types';
import { progressAt } from './progressModel';

// The message and the pass label as the English catalogue writes them.
function shown(words: number | null, type: AnalysisType, seconds: number, chapters: number | null = null) {
  const progress = progressAt(words, type, seconds, chapters);
  const t = i18next.getFixedT('en');
  return { pass: progress.pass, message: t(progress.message.key, progress.message.values), label: t(progress.label) };
}

describe('progress model', () => {
  it.each<[string, number | null, AnalysisType, number, number, string]>([
    ['a missing word count maps at 0 s', null, 'standard', 0, 1, 'Mapping your manuscript…'],
    ['the guide follows at 6 s', 60_000, 'standard', 6, 1, 'Building a reading guide…'],
    ['the guide lasts to 11 s', 60_000, 'standard', 11, 1, 'Building a reading guide…'],
    ['pass 2 opens at 12 s with the first chunk', 60_000, 'standard', 12, 2, 'Reading chapters 1–5 of 18…'],
    ['the first chunk lasts 16 s', 60_000, 'standard', 27, 2, 'Reading chapters 1–5 of 18…'],
    ['the second chunk', 60_000, 'standard', 28, 2, 'Reading chapters 6–10 of 18…'],
    ['the third chunk', 60_000, 'standard', 44, 2, 'Reading chapters 11–15 of 18…'],
    ['the last chunk stops at the last chapter', 60_000, 'standard', 75, 2, 'Reading chapters 16–18 of 18…'],
    ['pass 3 opens at 76 s', 60_000, 'standard', 76, 3, 'Synthesizing character arcs…'],
    ['each pass-3 message lasts 15 s', 60_000, 'standard', 91, 3, 'Writing your editorial report…'],
    ['the third message', 60_000, 'standard', 106, 3, 'Almost there…'],
    ['the messages start over', 60_000, 'standard', 121, 3, 'Synthesizing character arcs…'],
    ['a resumed wait at 200 s is almost there', 60_000, 'standard', 200, 3, 'Almost there…'],
    ['a missing word count reads like 60,000 words', null, 'standard', 200, 3, 'Almost there…'],
    ['deep chunks last 30 s', 60_000, 'deep', 41, 2, 'Reading chapters 1–5 of 18…'],
    ['the last deep chunk', 60_000, 'deep', 131, 2, 'Reading chapters 16–18 of 18…'],
    ['deep pass 3 opens at 132 s', 60_000, 'deep', 132, 3, 'Compiling continuity errors…'],
    ['the fourth deep message', 60_000, 'deep', 177, 3, 'Almost there…'],
    ['structural pass 3', 60_000, 'structural', 147, 3, 'Tracing thematic threads…'],
    ['100,000 words read four chapters a chunk', 100_000, 'standard', 12 + 6 * 16, 2, 'Reading chapters 25–28 of 29…'],
    ['100,000 words never name the last chapter', 100_000, 'standard', 12 + 112 - 1, 2, 'Reading chapters 25–28 of 29…'],
    ['15,000 words are one chunk of five chapters', 15_000, 'standard', 27, 2, 'Reading chapters 1–5 of 5…'],
    ['15,001 words are two chunks: the first', 15_001, 'standard', 12, 2, 'Reading chapters 1–3 of 5…'],
    ['15,001 words are two chunks: the second', 15_001, 'standard', 28, 2, 'Reading chapters 4–5 of 5…'],
    ['2,000 words read chapters 1–4 of 4', 2_000, 'deep', 41, 2, 'Reading chapters 1–4 of 4…'],
    ['0 words stay 0 and read 1–4 of 4', 0, 'standard', 27, 2, 'Reading chapters 1–4 of 4…'],
    ['0 words reach pass 3 after 16 s', 0, 'standard', 28, 3, 'Synthesizing character arcs…'],
  ])('%s', (_name, words, type, seconds, pass, message) => {
    expect(shown(words, type, seconds)).toMatchObject({ pass, message });
  });

  // Once the scenes are read, the chapters named are the book's own.
  it.each<[string, number, number | null, number, string]>([
    ['a book of 55 chapters starts at its first five', 160_000, 55, 12, 'Reading chapters 1–5 of 55…'],
    ['and ends at its last five', 160_000, 55, 12 + 10 * 16, 'Reading chapters 51–55 of 55…'],
    ['its pass 2 lasts as the word count says', 160_000, 55, 12 + 11 * 16, 'Synthesizing character arcs…'],
    ['a book of two chapters reads one a chunk', 60_000, 2, 28, 'Reading chapter 2 of 2…'],
    ['and its later chunks read the last', 60_000, 2, 12 + 3 * 16, 'Reading chapter 2 of 2…'],
    ['a book without scenes keeps the model', 60_000, 0, 12, 'Reading chapters 1–5 of 18…'],
    ['unread scenes keep the model', 60_000, null, 12, 'Reading chapters 1–5 of 18…'],
  ])('%s', (_name, words, chapters, seconds, message) => {
    expect(shown(words, 'standard', seconds, chapters).message).toBe(message);
  });

  it.each<[AnalysisType, number, string]>([
    ['standard', 12, 'Pass 2 of 3  ·  Reading'],
    ['deep', 12, 'Pass 2 of 3  ·  Deep Reading'],
    ['structural', 12, 'Pass 2 of 3  ·  Structural Reading'],
    ['standard', 5, 'Pass 1 of 3  ·  Orientation'],
    ['deep', 500, 'Pass 3 of 3  ·  Synthesis'],
    ['structural', 500, 'Pass 3 of 3  ·  Structural Synthesis'],
  ])('the %s label at %i s', (type, seconds, label) => {
    expect(shown(60_000, type, seconds).label).toBe(label);
  });
});
