// The document's language follows the interface language, at start and on
// every change. Text that the interface's own faces lack (Japanese, Korean,
// Chinese) is drawn by a system face chosen for the document's language, so
// the shell and the sign-in panel (whose paragraphs name their own language)
// pick the same face for the same script.
import type { i18n as I18n } from 'i18next';

// Chinese is written in simplified characters throughout the catalogue.
const kDocumentLanguage: Record<string, string> = { zh: 'zh-Hans' };

function documentLanguageOf(interfaceLanguage: string): string {
  return kDocumentLanguage[interfaceLanguage] ?? interfaceLanguage;
}

export function followInterfaceLanguage(i18n: I18n, root: HTMLElement = document.documentElement): void {
  const apply = (language: string) => {
    root.lang = documentLanguageOf(language);
  };
  apply(i18n.language);
  i18n.on('languageChanged', apply);
}
