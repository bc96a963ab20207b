// The fallback faces are read only for a document that needs them: each is
// several megabytes in the worker that lays a report out.
import { Font } from '@react-pdf/renderer';
import { describe, expect, it } from 'vitest';
import { kFallbackFontFiles } from './fallbackFontFiles';
import { readFacesFor, registerPdfFonts } from './pdfFonts';

type Source = { data: { hasGlyphForCodePoint(codePoint: number): boolean } | null; load: () => Promise<void> };

const familyRead = (family: string) =>
  (Font.getRegisteredFonts() as unknown as Record<string, { sources: Source[] }>)[family].sources.some((source) => source.data !== null);

const readFamilies = () => [...new Set(kFallbackFontFiles.map((face) => face.family))].filter(familyRead);

describe('the fallback faces', () => {
  registerPdfFonts();

  it('are read for the characters that the faces before them lack, and only those', async () => {
    await readFacesFor('Plain words, a line break\nand a tab\t, soft\u00ADhyphen, “quotes” — dashes…');
    expect(readFamilies()).toStrictEqual([]);
    await readFacesFor('Ada → Brook');
    expect(readFamilies()).toStrictEqual(['Pelmora Fallback Serif']);
    await readFacesFor('שלום 你好');
    expect(readFamilies()).toStrictEqual(['Pelmora Fallback Serif', 'Pelmora Fallback Hebrew', 'Pelmora Fallback Chinese Japanese']);
  });

  // A report's line breaks and tabs need no face read: none has them, so
  // the PDF layer's stand-in face takes them however many faces are read.
  it('hold no glyph for line breaks and tabs', async () => {
    const sources = Object.values(Font.getRegisteredFonts() as unknown as Record<string, { sources: Source[] }>).flatMap(
      (family) => family.sources,
    );
    await Promise.all(sources.map((source) => source.load()));
    const withOne = sources.filter((source) => source.data?.hasGlyphForCodePoint(0x0a) || source.data?.hasGlyphForCodePoint(0x09));
    expect(withOne).toStrictEqual([]);
  });
});
