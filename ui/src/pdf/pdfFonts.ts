// The report's faces, registered with the PDF layer once, before the first
// document is laid out (in the worker that lays reports out, and in tests);
// each file is read the first time a document needs it and kept for as long
// as the PDF layer lives. A style names a chain of families that the PDF layer
// tries glyph by glyph, so no text goes missing for want of a glyph: its own
// face first, then the faces the interface ships for what it lacks. Those
// (some of them several megabytes) are read only for a document holding a
// character that the faces before them lack: the layer keeps what it reads
// for as long as it lives, and a report in one script needs few of them. A
// fallback face may serve some characters only (all it has of them), or the
// reports of some languages only.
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
  readFallbacksOnlyWhenWanted();
}

interface FontData {
  hasGlyphForCodePoint(codePoint: number): boolean;
}

interface Source {
  src: unknown;
  fontStyle: string;
  fontWeight: number;
  data: FontData | null;
  load: () => Promise<void>;
}

function sourcesOf(family: string): Source[] {
  const families = Font.getRegisteredFonts() as unknown as Record<string, { sources: Source[] }>;
  return families[family].sources;
}

// A file registered for several faces is fetched and read once: the faces
// after the first take its font.
function shareLoadsOfOneFile(): void {
  const first = new Map<unknown, Source>();
  for (const family of Object.keys(Font.getRegisteredFonts())) {
    for (const source of sourcesOf(family)) {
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

const kFallbackFamilies = familiesOf(kFallbackFontFiles);
// What each fallback family is used for (its faces share it).
const kFallbackUses = new Map(kFallbackFontFiles.map((face) => [face.family, face]));
// The fallback families a document laid out so far needed; the PDF layer
// skips a face it has not read.
const wantedFallbacks = new Set<string>();

function readFallbacksOnlyWhenWanted(): void {
  for (const family of kFallbackFamilies) {
    const serves = kFallbackUses.get(family)?.serves;
    for (const source of sourcesOf(family)) {
      const read = source.load;
      source.load = async () => {
        if (!wantedFallbacks.has(family)) return;
        await read.call(source);
        if (serves && source.data) servesOnly(source.data, serves);
      };
    }
  }
}

const restricted = new WeakSet<FontData>();

// The PDF layer gives a character to the first face of a style's chain that
// says it has a glyph for it: a face that serves some characters only says so
// for those alone.
function servesOnly(font: FontData, serves: RegExp): void {
  if (restricted.has(font)) return;
  restricted.add(font);
  const has = font.hasGlyphForCodePoint.bind(font);
  font.hasGlyphForCodePoint = (codePoint) => serves.test(String.fromCodePoint(codePoint)) && has(codePoint);
}

function usedIn(family: string, language: string): boolean {
  const languages = kFallbackUses.get(family)?.reportLanguages;
  return languages === undefined || languages.includes(language);
}

// Characters the PDF layer gives a face without looking for a glyph (the soft
// hyphen, variation selectors), and those that no face it is given has (line
// breaks and tabs), which go to its stand-in face whatever is read.
const kNoFaceNeeded = /[\u00AD\n\t\u180B-\u180D\u180F\uFE00-\uFE0F\u{E0100}-\u{E01EF}]/u;

/**
 * Reads the fallback faces that `text` needs before a document holding it, of
 * a report in `language`, is laid out: a family when, in a style, it has a
 * glyph for a character that the faces tried before it in that style lack. A
 * family read to find that out and not needed is let go, and so is one that
 * reports in this language do not use.
 */
export async function readFacesFor(text: string, language: string): Promise<void> {
  for (const family of kFallbackFamilies) {
    if (!usedIn(family, language) && wantedFallbacks.delete(family)) forget(sourcesOf(family));
  }
  const heading = familiesOf(kHeadingFontFiles).flatMap(sourcesOf);
  await Promise.all(heading.map((source) => source.load()));
  const characters = [...new Set(text)].filter((character) => !kNoFaceNeeded.test(character));
  const codePoints = characters.map((character) => character.codePointAt(0) ?? 0);
  // By style, the characters that no face tried so far has.
  const missing = new Map<string, number[]>();
  for (const source of heading) {
    const style = styleOf(source);
    const lacking = missing.get(style) ?? codePoints;
    missing.set(style, lacking.filter((codePoint) => !source.data?.hasGlyphForCodePoint(codePoint)));
  }
  for (const family of kFallbackFamilies.filter((each) => usedIn(each, language))) {
    if ([...missing.values()].every((lacking) => lacking.length === 0)) return;
    // A family that serves some characters only is not read for others.
    const serves = kFallbackUses.get(family)?.serves;
    if (serves && ![...missing.values()].flat().some((codePoint) => serves.test(String.fromCodePoint(codePoint)))) continue;
    const sources = sourcesOf(family);
    const wantedBefore = wantedFallbacks.has(family);
    wantedFallbacks.add(family);
    await Promise.all(sources.map((source) => source.load()));
    let needed = false;
    for (const source of sources) {
      const lacking = missing.get(styleOf(source)) ?? [];
      const kept = lacking.filter((codePoint) => !source.data?.hasGlyphForCodePoint(codePoint));
      needed ||= kept.length < lacking.length;
      missing.set(styleOf(source), kept);
    }
    if (!needed && !wantedBefore) {
      wantedFallbacks.delete(family);
      forget(sources);
    }
  }
}

function styleOf(source: Source): string {
  return `${source.fontStyle} ${source.fontWeight}`;
}

// Lets go of faces read and not needed: the PDF layer reads them again if a
// later document needs them.
function forget(sources: Source[]): void {
  for (const source of sources) {
    source.data = null;
    (source as unknown as { loadResultPromise: unknown }).loadResultPromise = null;
  }
}

/** Body, meta and label texts: Charter, then the fallback faces. */
export const kTextFamilies: string[] = [...familiesOf(kHeadingFontFiles), ...familiesOf(kFallbackFontFiles)];

/** Titles, names and section labels: Fraunces (Latin only), then the text chain. */
export const kTitleFamilies: string[] = [kTitleFontFamily, ...kTextFamilies];
