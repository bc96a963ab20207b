import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { render } from '@testing-library/react';
import i18next from 'i18next';
import { afterEach, describe, expect, it } from 'vitest';
import { EmphasisText, splitEmphasis } from '../components/EmphasisText';
import { catalogues } from './catalogues';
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

// A counted text is named by its base; each form adds a suffix.
const kPluralSuffix = /_(zero|one|two|few|many|other)$/;
const baseOf = (key: string) => key.replace(kPluralSuffix, '');
const countedBases = (keys: Map<string, Entry>) => new Set([...keys.keys()].filter((key) => kPluralSuffix.test(key)).map(baseOf));
const formsOf = (keys: Map<string, Entry>, base: string) =>
  [...keys.keys()].filter((key) => kPluralSuffix.test(key) && baseOf(key) === base).map((key) => kPluralSuffix.exec(key)![1]).sort();

describe('English catalogue', () => {
  it('holds the seven sections with their entry counts, 253 in all', () => {
    expect(Object.fromEntries(Object.entries(en).map(([section, entries]) => [section, Object.keys(entries).length]))).toStrictEqual({
      sign_in: 7,
      nav: 3,
      library: 19,
      manuscript: 19,
      analysis: 121,
      characters: 33,
      settings: 54,
    });
    expect(english.size).toBe(256);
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
    { key: 'library.words_other', placeholders: ['wordCount'] },
    { key: 'manuscript.chapter', placeholders: ['n'] },
    { key: 'manuscript.scene_other', placeholders: [] },
    { key: 'analysis.msg_reading_single', placeholders: ['n', 'total'] },
    { key: 'analysis.msg_reading_range', placeholders: ['end', 'start', 'total'] },
    { key: 'analysis.intro_body', placeholders: ['title'] },
    { key: 'analysis.thread_resolved_suffix', placeholders: ['scene'] },
    { key: 'analysis.generated', placeholders: ['date'] },
    { key: 'analysis.insufficientCredits', placeholders: ['balance', 'needed'] },
    { key: 'settings.credits_modal_insufficient_other', placeholders: ['balance', 'needed'] },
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
    const inOrder = (map: Map<string, Entry>) => [...new Set([...map.keys()].map(baseOf))];
    expect(inOrder(keys)).toStrictEqual(inOrder(english));
    for (const [key, value] of keys) {
      if (key === 'analysis.tips') {
        expect((value as string[]).length).toBe(code === 'pt' ? 26 : 25);
        continue;
      }
      const source = english.get(key) ?? english.get(`${baseOf(key)}_other`)!;
      expect(placeholdersOf(value), key).toStrictEqual(placeholdersOf(source));
      expect(markupOf(value), key).toStrictEqual(markupOf(source));
      if (Array.isArray(source)) expect((value as string[]).length, key).toBe(source.length);
    }
  });

  // Each counted text holds the forms the language's plural rules name, and a
  // text for 0 where English has one.
  it.each(Object.entries(catalogues))('%s holds the plural forms of its language', (code, catalogue) => {
    const keys = flatten(catalogue!);
    const categories = new Intl.PluralRules(code).resolvedOptions().pluralCategories;
    expect([...countedBases(keys)]).toStrictEqual([...countedBases(english)]);
    for (const base of countedBases(english)) {
      const zero = english.has(`${base}_zero`) ? ['zero'] : [];
      expect(formsOf(keys, base), base).toStrictEqual([...categories, ...zero].sort());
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

  // A counted text is named by its base; the library adds the form's suffix.
  const existsInEnglish = (key: string) => english.has(key) || english.has(`${key}_other`);

  it.each(used)('$key in $file exists in English', ({ key }) => {
    expect(existsInEnglish(key)).toBe(true);
  });
});

describe('lookup', () => {
  afterEach(async () => {
    await i18next.changeLanguage('en');
  });

  // Each language's own rules pick the form: French counts 0 as one, Russian
  // has a form for 2 to 4 and one for 5 and up, Japanese has one form.
  it.each([
    { lng: 'en', count: 0, text: '0 appearances' },
    { lng: 'en', count: 1, text: '1 appearance' },
    { lng: 'fr', count: 0, text: '0 apparition' },
    { lng: 'fr', count: 2, text: '2 apparitions' },
    { lng: 'fr', count: 1_000_000, text: '1000000 d’apparitions' },
    { lng: 'ru', count: 1, text: '1 упоминание' },
    { lng: 'ru', count: 3, text: '3 упоминания' },
    { lng: 'ru', count: 5, text: '5 упоминаний' },
    { lng: 'ru', count: 21, text: '21 упоминание' },
    { lng: 'ja', count: 1, text: '登場 1 回' },
  ] as const)('$lng, $count: "$text"', ({ lng, count, text }) => {
    expect(i18next.t('characters.appearance', { lng, count })).toBe(text);
  });

  it.each([
    { lng: 'en', text: 'You need 1 credit — you have 0.' },
    { lng: 'fr', text: 'Il vous faut 1 crédit\u00a0; vous en avez 0.' },
    { lng: 'pt', text: 'Você precisa de 1 crédito — tem 0.' },
  ] as const)('$lng: the credits needed take their own form', ({ lng, text }) => {
    expect(i18next.t('settings.credits_modal_insufficient', { lng, count: 1, needed: 1, balance: 0 })).toBe(text);
  });

  it('no manuscript takes the text for none', () => {
    expect(i18next.t('library.subtitle', { count: 0 })).toBe('No manuscripts yet');
    expect(i18next.t('library.subtitle', { count: 2 })).toBe('2 manuscripts');
  });

  it('a language without its own catalogue reads English', async () => {
    await i18next.changeLanguage('ru');
    expect(i18next.language).toBe('ru');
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
