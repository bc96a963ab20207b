// The PDF report's own label table, apart from the interface's catalogue: a
// report follows the language of its manuscript, whatever language the
// interface is in.
import { de } from './labels/de';
import { en } from './labels/en';
import { es } from './labels/es';
import { fr } from './labels/fr';
import { it } from './labels/it';
import { ja } from './labels/ja';
import { ko } from './labels/ko';
import { pt } from './labels/pt';
import { ru } from './labels/ru';
import { zh } from './labels/zh';
import type { PdfLabelSet } from './pdfLabelSet';

export const pdfLabels: Readonly<Record<string, PdfLabelSet>> = { en, es, fr, de, it, pt, ja, ko, ru, zh };

/**
 * The language of a report, as the label table names it: the manuscript's
 * code (or "en" for null) in lower case and cut before its first "-", so
 * "pt-BR" gives Portuguese; a language the table lacks gives English.
 */
export function reportLanguage(languageCode: string | null): string {
  const key = (languageCode ?? 'en').toLowerCase().split('-')[0];
  return Object.hasOwn(pdfLabels, key) ? key : 'en';
}

/** The label set for a manuscript language. */
export function pickPdfLabels(languageCode: string | null): PdfLabelSet {
  return pdfLabels[reportLanguage(languageCode)];
}
