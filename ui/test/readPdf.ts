// Test support: reads a rendered PDF back with poppler's tools (Debian
// poppler-utils), as a reader would see it. pdftotext joins runs of spaces,
// so the exact spacing of texts is checked where they are built.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export interface ReadPdf {
  info: Record<string, string>;
  /** The text of each page, in page order. */
  pages: string[];
  /** Names of the embedded faces, without their subset tags. */
  fonts: string[];
  /** Every word of a page with its box, in points from the top left. */
  words: (page: number) => { text: string; xMin: number; xMax: number; yMin: number; yMax: number }[];
  /** Writes the pages as PNG files (pdftoppm) and returns their paths. */
  pictures: (folder: string, name: string) => string[];
  close: () => void;
}

const poppler = (tool: string, args: string[]) => execFileSync(tool, args, { encoding: 'utf8', maxBuffer: 64 << 20 });

export function readPdf(bytes: Uint8Array): ReadPdf {
  const folder = mkdtempSync(join(tmpdir(), 'pelmora-pdf-'));
  const file = join(folder, 'report.pdf');
  writeFileSync(file, bytes);
  const info = Object.fromEntries(
    poppler('pdfinfo', [file])
      .split('\n')
      .map((line) => /^([^:]+):\s*(.*)$/.exec(line))
      .filter((match) => match !== null)
      .map((match) => [match[1], match[2]]),
  );
  const pageCount = Number(info.Pages);
  const pages = Array.from({ length: pageCount }, (_, index) =>
    poppler('pdftotext', ['-f', String(index + 1), '-l', String(index + 1), file, '-']),
  );
  const fonts = poppler('pdffonts', [file])
    .split('\n')
    .slice(2)
    .filter((line) => line.trim() !== '')
    .map((line) => line.split(/\s+/)[0].replace(/^[A-Z]{6}\+/, ''));
  // pdftotext -bbox once for the whole file, the first time words are asked for.
  let wordsByPage: ReturnType<ReadPdf['words']>[] | null = null;
  const words = (page: number) => {
    wordsByPage ??= poppler('pdftotext', ['-bbox', file, '-'])
      .split('<page ')
      .slice(1)
      .map((pageText) =>
        [...pageText.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)].map(
          (match) => ({
            text: match[5],
            xMin: Number(match[1]),
            yMin: Number(match[2]),
            xMax: Number(match[3]),
            yMax: Number(match[4]),
          }),
        ),
      );
    return wordsByPage[page - 1] ?? [];
  };
  const pictures = (outFolder: string, name: string) => {
    poppler('pdftoppm', ['-r', '60', '-png', file, join(outFolder, name)]);
    const digits = String(pageCount).length;
    return Array.from({ length: pageCount }, (_, index) =>
      join(outFolder, `${name}-${String(index + 1).padStart(digits, '0')}.png`),
    );
  };
  return { info, pages, fonts, words, pictures, close: () => rmSync(folder, { recursive: true, force: true }) };
}
