import { describe, expect, it } from 'vitest';
import { en } from './labels/en';
import type { PdfLabelSet } from './pdfLabelSet';
import { pdfLabels, pickPdfLabels } from './pdfLabels';

describe('pickPdfLabels', () => {
  it.each([
    { code: null, set: 'en' },
    { code: 'de', set: 'de' },
    { code: 'DE', set: 'de' },
    { code: 'pt-BR', set: 'pt' },
    { code: 'zh-Hant', set: 'zh' },
    { code: 'ja-JP-u-ca-japanese', set: 'ja' },
    { code: 'nl', set: 'en' },
    { code: '', set: 'en' },
    { code: '-de', set: 'en' },
    { code: 'pt_BR', set: 'en' },
    // Names every object has are no language of the table.
    { code: 'constructor', set: 'en' },
    { code: '__proto__', set: 'en' },
  ])('$code gives the $set set', ({ code, set }) => {
    expect(pickPdfLabels(code)).toBe(pdfLabels[set]);
  });
});

// The labels that file names and the header show, as they must read.
const kGivenRows: Record<string, Partial<PdfLabelSet>> = {
  en: { appLabel: 'PELMORA  ·  EDITORIAL REPORT', generated: 'Generated {{date}}', words: 'words', typeStandard: 'Standard Analysis', typeDeep: 'Deep Analysis', typeStructural: 'Structural Analysis', threadIntroduced: 'Introduced:', threadResolved: 'Resolved:' },
  es: { appLabel: 'PELMORA  ·  INFORME EDITORIAL', generated: 'Generado el {{date}}', words: 'palabras', typeStandard: 'Análisis Estándar', typeDeep: 'Análisis Profundo', typeStructural: 'Análisis Estructural', threadIntroduced: 'Introducido:', threadResolved: 'Resuelto:' },
  fr: { appLabel: 'PELMORA  ·  RAPPORT ÉDITORIAL', generated: 'Généré le {{date}}', words: 'mots', typeStandard: 'Analyse Standard', typeDeep: 'Analyse Approfondie', typeStructural: 'Analyse Structurelle', threadIntroduced: 'Introduit :', threadResolved: 'Résolu :' },
  de: { appLabel: 'PELMORA  ·  LEKTORATSBERICHT', generated: 'Erstellt am {{date}}', words: 'Wörter', typeStandard: 'Standardanalyse', typeDeep: 'Tiefenanalyse', typeStructural: 'Strukturanalyse', threadIntroduced: 'Eingeführt:', threadResolved: 'Aufgelöst:' },
  it: { appLabel: 'PELMORA  ·  RAPPORTO EDITORIALE', generated: 'Generato il {{date}}', words: 'parole', typeStandard: 'Analisi Standard', typeDeep: 'Analisi Approfondita', typeStructural: 'Analisi Strutturale', threadIntroduced: 'Introdotto:', threadResolved: 'Risolto:' },
  pt: { appLabel: 'PELMORA  ·  RELATÓRIO EDITORIAL', generated: 'Gerado em {{date}}', words: 'palavras', typeStandard: 'Análise Padrão', typeDeep: 'Análise Profunda', typeStructural: 'Análise Estrutural', threadIntroduced: 'Introduzido:', threadResolved: 'Resolvido:' },
  ja: { appLabel: 'PELMORA  ·  編集レポート', generated: '{{date}}生成', words: '語', typeStandard: '標準分析', typeDeep: '詳細分析', typeStructural: '構造分析', threadIntroduced: '導入:', threadResolved: '解決:' },
  ko: { appLabel: 'PELMORA  ·  편집 보고서', generated: '{{date}} 생성', words: '단어', typeStandard: '표준 분석', typeDeep: '심층 분석', typeStructural: '구조 분석', threadIntroduced: '도입:', threadResolved: '해결:' },
  ru: { appLabel: 'PELMORA  ·  РЕДАКТОРСКИЙ ОТЧЁТ', generated: 'Создано {{date}}', words: 'слов', typeStandard: 'Стандартный анализ', typeDeep: 'Глубокий анализ', typeStructural: 'Структурный анализ', threadIntroduced: 'Введена:', threadResolved: 'Завершена:' },
  zh: { appLabel: 'PELMORA  ·  编辑报告', generated: '生成于 {{date}}', words: '字', typeStandard: '标准分析', typeDeep: '深度分析', typeStructural: '结构分析', threadIntroduced: '引入：', threadResolved: '解决：' },
};

// Labels written in capitals in the Latin and Cyrillic sets; the others are
// in ordinary case.
const kCapitalised = Object.keys(en).filter((key) => /^(section|field|badge|tension|pacing)/.test(key)) as (keyof PdfLabelSet)[];
const kOrdinaryCase: (keyof PdfLabelSet)[] = [
  'generated', 'words', 'typeStandard', 'typeDeep', 'typeStructural', 'threadIntroduced', 'threadResolved',
  'presenceDominant', 'presenceSecondary', 'presenceMinor', 'noneFound',
];
const kUnicameral = ['ja', 'ko', 'zh'];
const kDateFirst = ['ja', 'ko'];

// Labels a translation may leave as the English text, each one read and kept.
const kSameAsEnglish: Record<string, (keyof PdfLabelSet)[]> = {};

describe.each(Object.keys(pdfLabels))('the %s label set', (code) => {
  const set = pdfLabels[code];
  const labels = Object.entries(set) as [keyof PdfLabelSet, string][];

  it('holds the 43 labels of the English set, none empty', () => {
    expect(Object.keys(set).sort()).toStrictEqual(Object.keys(en).sort());
    expect(Object.keys(set)).toHaveLength(43);
    expect(labels.filter(([, text]) => text.trim() === '')).toStrictEqual([]);
  });

  it('reads as given where names and headers show it', () => {
    expect(set).toMatchObject(kGivenRows[code]);
  });

  it('opens the header with the product and ends the characters label with the separator', () => {
    expect(set.appLabel.startsWith('PELMORA  ·  ')).toBe(true);
    expect(set.sectionCharacters.endsWith('  ·  ')).toBe(true);
    expect(set.sectionCharacters.slice(0, -'  ·  '.length)).toMatch(/^\S(.*\S)?$/u);
  });

  it('holds the date once, first in Japanese and Korean and last elsewhere', () => {
    expect(set.generated.split('{{date}}')).toHaveLength(2);
    const dateFirst = kDateFirst.includes(code);
    expect(set.generated.startsWith('{{date}}')).toBe(dateFirst);
    expect(set.generated.endsWith('{{date}}')).toBe(!dateFirst);
  });

  it('has one word after the count', () => {
    expect(set.words).toMatch(/^\S+$/u);
    if (code === 'ja' || code === 'zh') expect([...set.words]).toHaveLength(1);
  });

  it('ends the thread labels in the colon of its language', () => {
    const colon = { fr: ' :', zh: '：' }[code] ?? ':';
    for (const label of [set.threadIntroduced, set.threadResolved]) {
      expect(label.endsWith(colon)).toBe(true);
      if (colon === ':') expect(label).toMatch(/[^\s：]:$/u);
    }
  });

  it('writes capitals only where the report wants them', () => {
    if (kUnicameral.includes(code)) {
      const withCapitals = labels.filter(([key, text]) => key !== 'appLabel' && /\p{Lu}/u.test(text));
      expect(withCapitals).toStrictEqual([]);
      return;
    }
    const notCapitalised = kCapitalised.filter((key) => set[key] !== set[key].toUpperCase());
    expect(notCapitalised).toStrictEqual([]);
    const allCapitals = kOrdinaryCase.filter((key) => !/\p{Ll}/u.test(set[key]));
    expect(allCapitals).toStrictEqual([]);
  });
});

// Every label of a translated set is its own, but for the few that read the
// same in that language.
describe.each(Object.keys(pdfLabels).filter((code) => code !== 'en'))('the %s label set', (code) => {
  it('translates every label', () => {
    const labels = Object.entries(pdfLabels[code]) as [keyof PdfLabelSet, string][];
    const untranslated = labels.filter(([key, text]) => text === en[key]).map(([key]) => key);
    expect(untranslated).toStrictEqual(kSameAsEnglish[code] ?? []);
  });
});
