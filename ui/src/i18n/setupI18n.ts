// Initialises the translation library once, before the first render: the
// compiled-in catalogues, English fallback, the ten codes, and the starting
// language from the stored choice or the navigator (never stored back).
import i18next from 'i18next';
import LanguageDetector from 'i18next-browser-languagedetector';
import { initReactI18next } from 'react-i18next';
import { systemLanguages } from '../bridge/ipc';
import { readPrefs } from '../stores/preferences';
import { catalogues } from './catalogues';
import { followInterfaceLanguage } from './documentLanguage';
import { kInterfaceLanguages, navigatorCandidates, pickStartLanguage } from './languages';

const kStartLanguageDetector = 'pelmoraStartLanguage';

function detectStartLanguage(): string {
  let stored: unknown;
  try {
    stored = readPrefs().uiLanguage;
  } catch {
    stored = undefined;
  }
  return pickStartLanguage(stored, navigatorCandidates(systemLanguages()));
}

export async function setupI18n(): Promise<typeof i18next> {
  const detector = new LanguageDetector();
  detector.addDetector({ name: kStartLanguageDetector, lookup: detectStartLanguage });
  const resources = Object.fromEntries(
    Object.entries(catalogues).map(([code, catalogue]) => [code, { translation: catalogue }]),
  );
  await i18next
    .use(detector)
    .use(initReactI18next)
    .init({
      resources,
      fallbackLng: 'en',
      supportedLngs: [...kInterfaceLanguages],
      nonExplicitSupportedLngs: false,
      load: 'currentOnly',
      detection: { order: [kStartLanguageDetector], caches: [] },
      interpolation: { escapeValue: false },
      returnNull: false,
    });
  followInterfaceLanguage(i18next);
  return i18next;
}
