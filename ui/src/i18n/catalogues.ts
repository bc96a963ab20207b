// The compiled-in catalogues, one namespace "translation" per language. A
// language without a catalogue of its own reads every text from English.
import en from './en';
import type { InterfaceLanguage } from './languages';

export type Catalogue = typeof en;

export const catalogues: Partial<Record<InterfaceLanguage, Catalogue>> = { en };
