import { describe, expect, it } from 'vitest';
import type { Manuscript } from '../bridge/types';
import type { CharacterAnalysis, PlotThread } from '../report/reportSections';
import { pickPdfLabels } from './pdfLabels';
import {
  analysisTypeLabel,
  characterMetaLine,
  dateText,
  documentTitle,
  footerTitleText,
  headerAppLine,
  headerMetaLine,
  pacingChapterLine,
  pageNumberText,
  presenceLabel,
  reportLocale,
  threadMetaLine,
} from './reportTexts';

const en = pickPdfLabels('en');
const de = pickPdfLabels('de');
const fr = pickPdfLabels('fr');

function manuscript(overrides: Partial<Manuscript>): Manuscript {
  return {
    id: 'm1', title: 'The Salt Ledger', author: 'Ada Brook', file_path: null, file_format: 'docx', word_count: 84213,
    language_code: 'en', version_hash: null, imported_at: null, last_modified_at: null,
    narrative_perspective: null, narrator_name: null, ...overrides,
  };
}

const character = (overrides: Partial<CharacterAnalysis>): CharacterAnalysis => ({
  name: 'Mara', scene_count: 3, first_appearance: 'Chapter 1', last_appearance: 'Chapter 9', arc_summary: '',
  consistency_notes: '', key_relationships: [], ...overrides,
});

const thread = (resolved: string, introduced = 'Chapter 1'): PlotThread => ({ name: 'The boat', introduced, resolved, notes: '' });

describe('the header', () => {
  it.each([
    { name: 'English', strings: en, type: 'Deep Analysis', expected: 'PELMORA  ·  EDITORIAL REPORT  ·  DEEP ANALYSIS' },
    { name: 'German', strings: de, type: 'Tiefenanalyse', expected: 'PELMORA  ·  LEKTORATSBERICHT  ·  TIEFENANALYSE' },
  ])('names the report and its type in capitals ($name)', ({ strings, type, expected }) => {
    expect(headerAppLine(strings, type)).toBe(expected);
  });

  const march14 = 'March 14, 2025';
  it.each([
    { name: 'every entry', manuscript: {}, date: march14, expected: `Ada Brook  ·  84,213 words  ·  EN  ·  Generated ${march14}` },
    { name: 'no word count of 0 and no empty author', manuscript: { author: '', word_count: 0 }, date: march14, expected: `EN  ·  Generated ${march14}` },
    { name: 'no null word count and no null author', manuscript: { author: null, word_count: null }, date: march14, expected: `EN  ·  Generated ${march14}` },
    { name: 'no language code when there is none', manuscript: { language_code: null }, date: march14, expected: `Ada Brook  ·  84,213 words  ·  Generated ${march14}` },
    {
      name: 'the manuscript language’s grouping and words',
      manuscript: { language_code: 'de' }, strings: de, locale: 'de', date: '14. März 2025',
      expected: 'Ada Brook  ·  84.213 Wörter  ·  DE  ·  Erstellt am 14. März 2025',
    },
    {
      name: 'the date first in Japanese',
      manuscript: { language_code: 'ja', author: null }, strings: pickPdfLabels('ja'), locale: 'ja', date: '2025年3月14日',
      expected: '84,213 語  ·  JA  ·  2025年3月14日生成',
    },
  ])('meta line: $name', ({ manuscript: overrides, strings = en, locale = 'en', date, expected }) => {
    expect(headerMetaLine(manuscript(overrides), strings, locale, date)).toBe(expected);
  });
});

describe('dates', () => {
  const now = new Date(2026, 0, 2, 12);
  it.each([
    { name: 'the stored time, in English', generatedAt: '2025-03-14T10:30:00+00:00', locale: 'en', expected: 'March 14, 2025' },
    { name: 'the stored time, in German', generatedAt: '2025-03-14T10:30:00+00:00', locale: 'de', expected: '14. März 2025' },
    { name: 'the stored time, in Korean', generatedAt: '2025-03-14T10:30:00+00:00', locale: 'ko', expected: '2025년 3월 14일' },
    { name: 'today without a stored time', generatedAt: null, locale: 'en', expected: 'January 2, 2026' },
    { name: 'a stored time that is no date, as stored', generatedAt: 'yesterday', locale: 'en', expected: 'yesterday' },
  ])('$name', ({ generatedAt, locale, expected }) => {
    expect(dateText(generatedAt, locale, now)).toBe(expected);
  });

  it.each([
    { code: null, locale: 'en' },
    { code: '', locale: 'en' },
    { code: 'pt', locale: 'pt' },
    { code: 'not a language!', locale: 'en' },
  ])('the language $code formats as $locale', ({ code, locale }) => {
    expect(reportLocale(code)).toBe(locale);
  });
});

describe('character cards', () => {
  it.each([
    { name: 'one scene in the singular', scene_count: 1, expected: '1 scene' },
    { name: '2.9 rounded down, plural', scene_count: 2.9, expected: '2 scenes' },
    { name: 'a negative count as 0', scene_count: -4, expected: '0 scenes' },
    { name: 'a fraction below zero as 0', scene_count: -0.5, expected: '0 scenes' },
    { name: 'a text that is no number as 0', scene_count: 'x', expected: '0 scenes' },
    { name: 'a number as text', scene_count: '7', expected: '7 scenes' },
    { name: 'no count as 0', scene_count: undefined, expected: '0 scenes' },
  ])('$name', ({ scene_count, expected }) => {
    const line = characterMetaLine(character({ scene_count: scene_count as number }));
    expect(line).toBe(`${expected}  ·  Chapter 1 → Chapter 9`);
  });

  it('marks missing appearances with a dash', () => {
    expect(characterMetaLine(character({ first_appearance: '', last_appearance: '' }))).toBe('3 scenes  ·  — → —');
  });
});

describe('plot threads', () => {
  it.each([
    { name: 'a resolved thread', strings: en, thread: thread('Chapter 9'), expected: 'Introduced: Chapter 1  ·  Resolved: Chapter 9' },
    { name: 'an open thread in capitals', strings: en, thread: thread('UNRESOLVED'), expected: 'Introduced: Chapter 1' },
    { name: 'an open thread with a capital', strings: en, thread: thread('Unresolved'), expected: 'Introduced: Chapter 1' },
    { name: 'no resolved text counts as resolved', strings: en, thread: thread(''), expected: 'Introduced: Chapter 1  ·  Resolved: —' },
    { name: 'no introduced text', strings: en, thread: thread('unresolved', ''), expected: 'Introduced: —' },
    { name: 'French spacing', strings: fr, thread: thread('Chapitre 9', 'Chapitre 1'), expected: 'Introduit : Chapitre 1  ·  Résolu : Chapitre 9' },
  ])('$name', ({ strings, thread: given, expected }) => {
    expect(threadMetaLine(given, strings)).toBe(expected);
  });
});

describe('values the report tells apart exactly', () => {
  it.each([
    { flag: 'sag', expected: 'Chapter 8  ·  SAG' },
    { flag: 'rush', expected: 'Chapter 8  ·  RUSH' },
    { flag: 'SAG', expected: 'Chapter 8' },
    { flag: 'drag', expected: 'Chapter 8' },
    { flag: '', expected: 'Chapter 8' },
  ])('pacing flag "$flag"', ({ flag, expected }) => {
    expect(pacingChapterLine({ chapter: 'Chapter 8', tension: 'low', flag, notes: '' }, en)).toBe(expected);
  });

  it.each([
    { presence: 'dominant', expected: 'Dominant theme' },
    { presence: 'secondary', expected: 'Secondary theme' },
    { presence: 'minor', expected: 'Minor theme' },
    { presence: 'Dominant', expected: 'Minor theme' },
    { presence: '', expected: 'Minor theme' },
  ])('theme presence "$presence"', ({ presence, expected }) => {
    expect(presenceLabel(presence, en)).toBe(expected);
  });

  it.each([
    { type: 'deep', expected: 'Tiefenanalyse' },
    { type: 'structural', expected: 'Strukturanalyse' },
    { type: 'standard', expected: 'Standardanalyse' },
    { type: 'weird', expected: 'Standardanalyse' },
    { type: 'Deep', expected: 'Standardanalyse' },
  ])('analysis type "$type"', ({ type, expected }) => {
    expect(analysisTypeLabel(de, type)).toBe(expected);
  });
});

describe('title and footer', () => {
  it('joins title and type with an en dash', () => {
    expect(documentTitle('Der Leuchtturm', 'Tiefenanalyse')).toBe('Der Leuchtturm – Tiefenanalyse');
  });

  it('names the product and the title, and the page of the total', () => {
    expect(footerTitleText('The Salt Ledger')).toBe('Pelmora  ·  The Salt Ledger');
    expect(pageNumberText(3, 12)).toBe('3 / 12');
  });
});
