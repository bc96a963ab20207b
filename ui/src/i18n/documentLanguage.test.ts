import i18next from 'i18next';
import { afterEach, describe, expect, it } from 'vitest';

// The set-up (run for every test file) has made the document follow i18next.
describe('the document language', () => {
  afterEach(async () => {
    await i18next.changeLanguage('en');
  });

  it.each([
    { language: 'de', documentLanguage: 'de' },
    { language: 'ja', documentLanguage: 'ja' },
    { language: 'zh', documentLanguage: 'zh-Hans' },
    { language: 'en', documentLanguage: 'en' },
  ])('follows a change to $language at once', async ({ language, documentLanguage }) => {
    await i18next.changeLanguage(language);
    expect(document.documentElement.lang).toBe(documentLanguage);
  });
});
