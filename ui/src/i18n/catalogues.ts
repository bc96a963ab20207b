// The compiled-in catalogues, one namespace "translation" per language. Every
// language holds the English keys, a counted text with the plural forms its own
// language names (one form in Japanese, four in Russian); a key a language
// lacked would be read from English.
import de from './de';
import en from './en';
import es from './es';
import fr from './fr';
import it from './it';
import ja from './ja';
import ko from './ko';
import type { InterfaceLanguage } from './languages';
import pt from './pt';
import ru from './ru';
import zh from './zh';

type Catalogue = Record<keyof typeof en, Record<string, string | string[]>>;

export const catalogues: Partial<Record<InterfaceLanguage, Catalogue>> = { en, es, fr, de, it, ja, ko, pt, ru, zh };
