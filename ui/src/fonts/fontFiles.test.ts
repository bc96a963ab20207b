// The heading faces as files: the line metrics they carry (engines that
// ignore the stylesheet's overrides read these), the characters they cover
// together, and the stylesheet declaring exactly the listed files.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { signInTexts } from '../screens/SignIn/signInTexts';
import { catalogues } from '../i18n/catalogues';
import { kHeadingFamilies, kHeadingFontFiles } from './fontFiles';

const kFontFolder = __dirname;
const kShellFolder = join(__dirname, '..', 'shell');

interface FontTables {
  unitsPerEm: number;
  hhea: { ascent: number; descent: number; lineGap: number };
  typo: { ascent: number; descent: number; lineGap: number; useTypoMetrics: boolean };
  lowestGlyph: number;
  characters: Set<number>;
}

// Reads the few tables of a TrueType file that line layout and character
// coverage depend on (cmap formats 4 and 12).
function readFont(fileName: string): FontTables {
  const data = readFileSync(join(kFontFolder, fileName));
  const tables = new Map<string, number>();
  for (let index = 0; index < data.readUInt16BE(4); index++) {
    const record = 12 + index * 16;
    tables.set(data.toString('latin1', record, record + 4), data.readUInt32BE(record + 8));
  }
  const head = tables.get('head')!;
  const hhea = tables.get('hhea')!;
  const os2 = tables.get('OS/2')!;
  const cmap = tables.get('cmap')!;
  const characters = new Set<number>();
  for (let index = 0; index < data.readUInt16BE(cmap + 2); index++) {
    const subtable = cmap + data.readUInt32BE(cmap + 4 + index * 8 + 4);
    const format = data.readUInt16BE(subtable);
    if (format === 4) {
      const segments = data.readUInt16BE(subtable + 6) / 2;
      for (let segment = 0; segment < segments; segment++) {
        const end = data.readUInt16BE(subtable + 14 + segment * 2);
        const start = data.readUInt16BE(subtable + 16 + segments * 2 + segment * 2);
        for (let code = start; code <= end && code !== 0xffff; code++) characters.add(code);
      }
    } else if (format === 12) {
      for (let group = 0; group < data.readUInt32BE(subtable + 12); group++) {
        const at = subtable + 16 + group * 12;
        for (let code = data.readUInt32BE(at); code <= data.readUInt32BE(at + 4); code++) characters.add(code);
      }
    }
  }
  return {
    unitsPerEm: data.readUInt16BE(head + 18),
    lowestGlyph: data.readInt16BE(head + 38),
    hhea: { ascent: data.readInt16BE(hhea + 4), descent: data.readInt16BE(hhea + 6), lineGap: data.readInt16BE(hhea + 8) },
    typo: {
      ascent: data.readInt16BE(os2 + 68),
      descent: data.readInt16BE(os2 + 70),
      lineGap: data.readInt16BE(os2 + 72),
      useTypoMetrics: (data.readUInt16BE(os2 + 62) & (1 << 7)) !== 0,
    },
    characters,
  };
}

const fonts = new Map(kHeadingFontFiles.map((file) => [file.fileName, readFont(file.fileName)]));

describe('heading font files', () => {
  it.each(kHeadingFontFiles.map((file) => file.fileName))('%s: ascent 0.90 em, descent 0.22 em below the baseline, no line gap', (fileName) => {
    const font = fonts.get(fileName)!;
    const em = (units: number) => Math.round((units / font.unitsPerEm) * 100) / 100;
    const expected = { ascent: 0.9, descent: -0.22, lineGap: 0 };
    expect({ ascent: em(font.hhea.ascent), descent: em(font.hhea.descent), lineGap: em(font.hhea.lineGap) }).toStrictEqual(expected);
    expect({ ascent: em(font.typo.ascent), descent: em(font.typo.descent), lineGap: em(font.typo.lineGap) }).toStrictEqual(expected);
    expect(font.typo.useTypoMetrics).toBe(true);
    expect(font.lowestGlyph).toBeLessThan(0);
  });

  it('the four styles of a family cover the same characters', () => {
    for (const family of kHeadingFamilies) {
      const [first, ...others] = kHeadingFontFiles.filter((file) => file.family === family).map((file) => fonts.get(file.fileName)!.characters);
      for (const characters of others) expect([...characters].sort()).toStrictEqual([...first].sort());
    }
  });

  // Every character of the texts in the Latin, Greek and Cyrillic languages
  // is drawn by a bundled heading face, so no heading mixes in a system face.
  it('together cover every character of the European texts and the sign-in panel', () => {
    const covered = new Set(kHeadingFontFiles.filter((file) => file.style === 'normal' && file.weights[0] === 400).flatMap((file) => [...fonts.get(file.fileName)!.characters]));
    const texts = (['en', 'es', 'fr', 'de', 'it', 'pt', 'ru'] as const).flatMap((code) => [
      JSON.stringify(catalogues[code]),
      JSON.stringify(signInTexts[code] ?? ''),
    ]);
    // Japanese, Korean and Chinese (the languages' own names among them) and
    // the symbols of buttons are the system's to draw.
    const theSystems = /[\p{Script=Han}\p{Script=Hangul}\p{Script=Hiragana}\p{Script=Katakana}✦✓✕★←→]/u;
    const missing = new Set([...texts.join('')].filter((character) => !covered.has(character.codePointAt(0)!) && !theSystems.test(character)));
    expect([...missing]).toStrictEqual([]);
  });

  it('Charter holds the no-break spaces that French sets before ? ! : ;', () => {
    const charter = fonts.get('charter-regular.ttf')!;
    expect([0x00a0, 0x202f].filter((code) => !charter.characters.has(code))).toStrictEqual([]);
  });
});

describe('the stylesheet', () => {
  const css = readFileSync(join(kShellFolder, 'fonts.css'), 'utf8');
  const faces = [...css.matchAll(/@font-face\s*{([^}]*)}/g)].map(([, body]) => ({
    family: /font-family:\s*'([^']+)'/.exec(body)?.[1],
    style: /font-style:\s*(\w+)/.exec(body)?.[1],
    weight: /font-weight:\s*([\d ]+);/.exec(body)?.[1],
    fileName: /url\('\.\.\/fonts\/([^']+)'\)/.exec(body)?.[1],
  }));

  it('declares exactly the listed heading files, each with its family, style and weights', () => {
    expect(faces).toStrictEqual(
      kHeadingFontFiles.map((file) => ({
        family: file.family,
        style: file.style,
        weight: file.weights[0] === file.weights[1] ? String(file.weights[0]) : file.weights.join(' '),
        fileName: file.fileName,
      })),
    );
  });

  it('names the heading families in order in the heading token', () => {
    const styles = readFileSync(join(kShellFolder, 'styles.css'), 'utf8');
    const token = /--font-heading:\s*([^;]+);/.exec(styles)![1];
    expect(token).toBe(`${kHeadingFamilies.map((family) => `'${family}'`).join(', ')}, Georgia, serif`);
  });
});
