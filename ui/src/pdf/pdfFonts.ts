// The report's faces, registered with the PDF layer once, before the first
// document is laid out (in the worker that lays reports out, and in tests);
// each file is read the first time a document needs it and kept for as long
// as the PDF layer lives. A style names a chain of families that the PDF layer
// tries glyph by glyph, so no text goes missing for want of a glyph: its own
// face first, then the faces the interface ships for what it lacks.
import { Font } from '@react-pdf/renderer';
import { kHeadingFontFiles } from '../fonts/fontFiles';
import { kFallbackFontFiles } from './fallbackFontFiles';
import type { PdfFontFace } from './pdfFontFace';
import { kTitleFontFamily, kTitleFontUrl } from './titleFont';
import { wordBreaks } from './wordBreaks';

function familiesOf(faces: readonly PdfFontFace[]): string[] {
  return [...new Set(faces.map((face) => face.family))];
}

// A file is registered at the top of its weight range: a style asking for 600
// gets the bold face, the next heavier registered weight.
function register(faces: readonly PdfFontFace[]): void {
  for (const family of familiesOf(faces)) {
    Font.register({
      family,
      fonts: faces
        .filter((face) => face.family === family)
        .map((face) => ({ src: face.url, fontStyle: face.style, fontWeight: face.weights[1] })),
    });
  }
}

let registered = false;

export function registerPdfFonts(): void {
  if (registered) return;
  registered = true;
  register(kHeadingFontFiles);
  register(kFallbackFontFiles);
  Font.register({ family: kTitleFontFamily, src: kTitleFontUrl, fontStyle: 'normal', fontWeight: 600 });
  Font.registerHyphenationCallback(wordBreaks);
  shareLoadsOfOneFile();
}

// A file registered for several faces is fetched and read once: the faces
// after the first take its font.
function shareLoadsOfOneFile(): void {
  type Source = { src: unknown; data: unknown; load: () => Promise<void> };
  const first = new Map<unknown, Source>();
  const families = Font.getRegisteredFonts() as unknown as Record<string, { sources: Source[] }>;
  for (const { sources } of Object.values(families)) {
    for (const source of sources) {
      const loaded = first.get(source.src);
      if (loaded === undefined) {
        first.set(source.src, source);
        continue;
      }
      source.load = async () => {
        await loaded.load();
        source.data = loaded.data;
      };
    }
  }
}

/** Body, meta and label texts: Charter, then the fallback faces. */
export const kTextFamilies: string[] = [...familiesOf(kHeadingFontFiles), ...familiesOf(kFallbackFontFiles)];

/** Titles, names and section labels: Fraunces (Latin only), then the text chain. */
export const kTitleFamilies: string[] = [kTitleFontFamily, ...kTextFamilies];
