import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { render } from '@testing-library/react';
import i18next from 'i18next';
import { afterEach, describe, expect, it } from 'vitest';
import { EmphasisText, splitEmphasis } from '../components/EmphasisText';
import { catalogues } from './catalogues';
import { countKey, tCount } from './countKey';
import en from './en';
import { kInterfaceLanguages } from './languages';

type Entry = string | string[];

function flatten(catalogue: Record<string, Record<string, Entry>>): Map<string, Entry> {
  const keys = new Map<string, Entry>();
  for (const [section, entries] of Object.entries(catalogue)) {
    for (const [entry, value] of Object.entries(entries)) keys.set(`${section}.${entry}`, value);
  }
  return keys;
}

const placeholdersOf = (value: Entry) =>
  [...new Set([value].flat().flatMap((text) => [...text.matchAll(/\{\{(\w+)\}\}/g)].map((match) => match[1])))].sort();

const markupOf = (value: Entry) => [value].flat().flatMap((text) => [...text.matchAll(/<\/?\w+>/g)].map((match) => match[0]));

const english = flatten(en);

describe('English catalogue', () => {
  it('holds the seven sections with their entry counts, 242 in all', () => {
    expect(Object.fromEntries(Object.entries(en).map(([section, entries]) => [section, Object.keys(entries).length]))).toStrictEqual({
      sign_in: 5,
      nav: 3,
      library: 18,
      manuscript: 19,
      analysis: 111,
      characters: 33,
      settings: 53,
    });
    expect(english.size).toBe(242);
  });

  it.each([
    { key: 'library.greetings', length: 8 },
    { key: 'analysis.tips', length: 25 },
  ])('$key is an array of $length texts', ({ key, length }) => {
    expect(english.get(key)).toHaveLength(length);
  });

  it('every greeting carries {{name}}', () => {
    for (const greeting of english.get('library.greetings') as string[]) expect(greeting).toContain('{{name}}');
  });

  it.each([
    { key: 'library.subtitle_one', placeholders: ['count'] },
    { key: 'library.words', placeholders: ['count'] },
    { key: 'manuscript.chapter', placeholders: ['n'] },
    { key: 'manuscript.scene_other', placeholders: [] },
    { key: 'analysis.msg_reading_single', placeholders: ['n', 'total'] },
    { key: 'analysis.msg_reading_range', placeholders: ['end', 'start', 'total'] },
    { key: 'analysis.intro_body', placeholders: ['title'] },
    { key: 'analysis.thread_resolved_suffix', placeholders: ['scene'] },
    { key: 'analysis.generated', placeholders: ['date'] },
    { key: 'analysis.insufficientCredits', placeholders: ['balance', 'needed'] },
    { key: 'settings.credits_modal_insufficient', placeholders: ['balance', 'needed'] },
    { key: 'characters.also', placeholders: ['aliases'] },
    { key: 'characters.narrator_set', placeholders: ['name'] },
  ])('$key has the placeholders $placeholders', ({ key, placeholders }) => {
    expect(placeholdersOf(english.get(key)!)).toStrictEqual(placeholders);
  });

  it('only analysis.intro_body and characters.narrator_set carry markup', () => {
    const marked = [...english].filter(([, value]) => [value].flat().some((text) => text.includes('<'))).map(([key]) => key);
    expect(marked.sort()).toStrictEqual(['analysis.intro_body', 'characters.narrator_set']);
  });
});

describe('every other catalogue matches English', () => {
  const others = Object.entries(catalogues).filter(([code]) => code !== 'en');
  it('only the ten interface languages have catalogues', () => {
    for (const code of Object.keys(catalogues)) expect(kInterfaceLanguages).toContain(code);
  });
  it.skipIf(others.length === 0).each(others)('%s has the English keys and placeholders', (code, catalogue) => {
    const keys = flatten(catalogue!);
    expect([...keys.keys()]).toStrictEqual([...english.keys()]);
    for (const [key, value] of english) {
      if (key === 'analysis.tips') {
        expect((keys.get(key) as string[]).length).toBe(code === 'pt' ? 26 : 25);
        continue;
      }
      expect(placeholdersOf(keys.get(key)!), key).toStrictEqual(placeholdersOf(value));
      expect(markupOf(keys.get(key)!), key).toStrictEqual(markupOf(value));
      if (Array.isArray(value)) expect((keys.get(key) as string[]).length, key).toBe(value.length);
    }
  });

  it.each(others)('%s has no empty text', (_code, catalogue) => {
    for (const [key, value] of flatten(catalogue!)) {
      for (const text of [value].flat()) expect(text.trim(), key).not.toBe('');
    }
  });

  // Texts that stay as they are in every language: the languages' own names
  // and the two fixed values of the About section.
  const kSameInEveryLanguage = /^settings\.(lang_\w+|about_model_value|about_built_value)$/;
  it.each(others)('%s leaves no text in English', (code, catalogue) => {
    const translated = flatten(catalogue!);
    const leftInEnglish = [...english]
      .filter(([key, value]) => JSON.stringify(translated.get(key)) === JSON.stringify(value))
      .map(([key]) => key)
      .filter((key) => !kSameInEveryLanguage.test(key))
      .filter((key) => /[A-Za-z]{3,}/.test([english.get(key)!].flat().join(' ')));
    expect(leftInEnglish, code).toStrictEqual([]);
  });

  // Russian and Chinese are named in their own script by en, ru and zh, and in
  // the interface language by the other seven.
  it.each([
    ['en', 'Русский', '中文'], ['ru', 'Русский', '中文'], ['zh', 'Русский', '中文'],
    ['es', 'Ruso', 'Chino'], ['fr', 'Russe', 'Chinois'], ['de', 'Russisch', 'Chinesisch'],
    ['it', 'Russo', 'Cinese'], ['ja', 'ロシア語', '中国語'], ['ko', '러시아어', '중국어'], ['pt', 'Russo', 'Chinês'],
  ] as const)('%s names Russian %s and Chinese %s', (code, russian, chinese) => {
    const settings = catalogues[code]!.settings;
    expect([settings.lang_ru, settings.lang_zh]).toStrictEqual([russian, chinese]);
  });

  it.each(['ja', 'ko', 'zh'] as const)('%s holds the same text under _one and _other', (code) => {
    const keys = flatten(catalogues[code]!);
    for (const [key, value] of keys) {
      if (key.endsWith('_one')) expect(keys.get(key.replace(/_one$/, '_other')), key).toStrictEqual(value);
    }
  });
});

// Every catalogue key written out in the interface's code must exist in English.
describe('keys used in the code', () => {
  const sourceRoot = join(__dirname, '..');
  const sourceFiles = (folder: string): string[] =>
    readdirSync(folder).flatMap((name) => {
      const path = join(folder, name);
      if (statSync(path).isDirectory()) return sourceFiles(path);
      return /\.(ts|tsx)$/.test(name) && !/\.test\.tsx?$/.test(name) && !path.includes('/i18n/') ? [path] : [];
    });
  const kSections = Object.keys(en).join('|');
  const keyPattern = new RegExp(`['"\`]((?:${kSections})\\.[A-Za-z0-9_]+)['"\`]`, 'g');

  const used = sourceFiles(sourceRoot).flatMap((file) =>
    [...readFileSync(file, 'utf8').matchAll(keyPattern)].map((match) => ({ file: file.slice(sourceRoot.length + 1), key: match[1] })),
  );

  it('finds the keys the shell uses', () => {
    expect(used.map(({ key }) => key)).toEqual(expect.arrayContaining(['nav.back', 'nav.settings', 'settings.account_sign_out']));
  });

  // A counted text is named by its base; the code adds `_one` or `_other`.
  const existsInEnglish = (key: string) => english.has(key) || (english.has(`${key}_one`) && english.has(`${key}_other`));

  it.each(used)('$key in $file exists in English', ({ key }) => {
    expect(existsInEnglish(key)).toBe(true);
  });
});

describe('lookup', () => {
  afterEach(async () => {
    await i18next.changeLanguage('en');
  });

  it.each([
    { count: 0, key: 'library.subtitle_other', text: '0 manuscripts' },
    { count: 1, key: 'library.subtitle_one', text: '1 manuscript' },
    { count: 2, key: 'library.subtitle_other', text: '2 manuscripts' },
    { count: 21, key: 'library.subtitle_other', text: '21 manuscripts' },
  ])('count $count picks $key', ({ count, key, text }) => {
    expect(countKey('library.subtitle', count)).toBe(key);
    expect(tCount(i18next.t, 'library.subtitle', count)).toBe(text);
  });

  it('a language without its own catalogue reads English, and Russian counts use _other for 21', async () => {
    await i18next.changeLanguage('ru');
    expect(i18next.language).toBe('ru');
    expect(tCount(i18next.t, 'characters.appearance', 21)).toBe(i18next.t('characters.appearance_other', { count: '21' }));
    expect(i18next.t('nav.settings')).toBe(catalogues.ru?.nav.settings ?? 'Settings');
  });

  it('fills placeholders without escaping', () => {
    expect(i18next.t('characters.also', { aliases: 'Tom & "Tommy" <T>' })).toBe('also: Tom & "Tommy" <T>');
  });

  it('returns the whole tips array, a default text, or the key itself', () => {
    expect(i18next.t('analysis.tips', { returnObjects: true })).toHaveLength(25);
    expect(i18next.t('analysis.theme_presence_faint' as 'analysis.title', { defaultValue: 'faint' })).toBe('faint');
    expect(i18next.t('analysis.tension_extreme' as 'analysis.title')).toBe('analysis.tension_extreme');
  });
});

describe('emphasis', () => {
  it.each([
    { name: 'one span', text: 'Narrator: <strong>Ana</strong>.', pieces: [['Narrator: ', false], ['Ana', true], ['.', false]] },
    { name: 'a span at the start', text: '<strong>A</strong> b', pieces: [['A', true], [' b', false]] },
    { name: 'no span', text: 'plain', pieces: [['plain', false]] },
    { name: 'an unclosed tag stays text', text: 'a <strong>b', pieces: [['a <strong>b', false]] },
  ])('$name', ({ text, pieces }) => {
    expect(splitEmphasis(text).map((piece) => [piece.text, piece.strong])).toStrictEqual(pieces);
  });

  it('a placeholder value with markup renders as text, never as HTML', () => {
    const text = i18next.t('characters.narrator_set', { name: '<img src=x onerror=alert(1)>' });
    const { container } = render(<EmphasisText text={text} />);
    expect(container.querySelector('img')).toBeNull();
    expect(container.querySelector('strong')?.textContent).toBe('<img src=x onerror=alert(1)>');
  });
});
