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
    await readFacesFor('Plain words, a line break\nand a tab\t, soft\u00ADhyphen, “quotes” — dashes…', 'en');
    expect(readFamilies()).toStrictEqual([]);
    await readFacesFor('Ada → Brook', 'en');
    expect(readFamilies()).toStrictEqual(['Pelmora Fallback Serif']);
    await readFacesFor('שלום 你好', 'en');
    expect(readFamilies()).toStrictEqual(['Pelmora Fallback Serif', 'Pelmora Fallback Hebrew', 'Pelmora Fallback Chinese Japanese']);
  });

  // The Chinese serif serves Chinese reports alone: a Japanese report keeps
  // its kanji in the face of its kana. Korean's face serves Hangul alone (not
  // its Latin letters, which Charter has).
  it('by the language of the report, and the characters a face serves', async () => {
    await readFacesFor('编辑报告：盐的账簿', 'zh');
    expect(readFamilies()).toContain('Pelmora Fallback Chinese');
    await readFacesFor('編集レポート：潮の帳簿', 'ja');
    expect(readFamilies()).not.toContain('Pelmora Fallback Chinese');
    expect(readFamilies()).toContain('Pelmora Fallback Chinese Japanese');
    await readFacesFor('오빠가 익사했다고 믿고', 'ko');
    const korean = (Font.getRegisteredFonts() as unknown as Record<string, { sources: Source[] }>)['Pelmora Fallback Korean'].sources;
    expect(korean.map((source) => [source.data?.hasGlyphForCodePoint(0xac00), source.data?.hasGlyphForCodePoint(0x41)])).toStrictEqual(
      korean.map(() => [true, false]),
    );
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
