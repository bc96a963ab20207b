import { describe, expect, it } from 'vitest';
import { bestMatch, navigatorCandidates, pickStartLanguage } from './languages';

describe('starting language', () => {
  it.each([
    { name: 'pt-BR, en-US gives Portuguese', stored: undefined, navigator: ['pt-BR', 'en-US'], language: 'pt' },
    { name: 'an exact code anywhere wins over an earlier primary part', stored: undefined, navigator: ['pt-BR', 'en'], language: 'en' },
    { name: 'zh-TW gives Chinese', stored: undefined, navigator: ['zh-TW'], language: 'zh' },
    { name: 'nl-NL, sv gives English', stored: undefined, navigator: ['nl-NL', 'sv'], language: 'en' },
    { name: 'sv-SE, de-AT gives German', stored: undefined, navigator: ['sv-SE', 'de-AT'], language: 'de' },
    { name: 'an underscore counts as a hyphen', stored: undefined, navigator: ['ko_KR'], language: 'ko' },
    { name: 'codes compare case-sensitively', stored: undefined, navigator: ['FR', 'it-IT'], language: 'it' },
    { name: 'no candidates give English', stored: undefined, navigator: [], language: 'en' },
    { name: 'a stored choice wins over the navigator', stored: 'fr', navigator: ['de-DE', 'de'], language: 'fr' },
    { name: 'a stored regional tag is reduced', stored: 'de-CH', navigator: ['fr'], language: 'de' },
    { name: 'a stored unknown code gives English', stored: 'nl', navigator: ['fr'], language: 'en' },
    { name: 'an empty stored text counts as none', stored: '', navigator: ['ja-JP'], language: 'ja' },
    { name: 'a stored value that is not text counts as none', stored: 42, navigator: ['ru-RU'], language: 'ru' },
  ])('$name', ({ stored, navigator, language }) => {
    expect(pickStartLanguage(stored, navigator)).toBe(language);
  });

  it('the same tag twice changes nothing', () => {
    expect(bestMatch(['es-MX', 'es-MX'])).toBe('es');
  });
});

describe('candidates', () => {
  // The web view's navigator knows only the first system language.
  const webView = { languages: ['sv-SE'], language: 'sv-SE' } as unknown as Navigator;

  it.each([
    {
      name: "the system's whole list comes first, in order",
      system: ['sv-SE', 'sv', 'de-AT', 'de'],
      candidates: ['sv-SE', 'sv', 'de-AT', 'de', 'sv-SE'],
      language: 'de',
    },
    { name: "without the system's list the navigator's stands", system: null, candidates: ['sv-SE', 'sv-SE'], language: 'en' },
  ])('$name', ({ system, candidates, language }) => {
    expect(navigatorCandidates(system, webView)).toStrictEqual(candidates);
    expect(pickStartLanguage(undefined, navigatorCandidates(system, webView))).toBe(language);
  });
});
