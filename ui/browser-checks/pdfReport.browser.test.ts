// Lays out a report in Debian's Chromium with the interface's own build: the
// faces come from the bundle (nothing else may be fetched) and the file reads
// back whole, every script in a face.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { buildInterface, kOutputRoot } from './buildForBrowser';
import { kChromium, launchChromium } from './guardedPage';
import { serveFolder, type StaticServer } from './staticServer';

const kPdfFolder = join(kOutputRoot, 'pdf');

let browser: Browser;
let server: StaticServer;

describe.skipIf(!existsSync(kChromium))('the PDF report in Chromium', () => {
  beforeAll(async () => {
    const distDir = join(kOutputRoot, 'pdf-page-dist');
    await buildInterface(distDir, 'browser-checks/pdfReportPage.html');
    server = await serveFolder(distDir);
    mkdirSync(kPdfFolder, { recursive: true });
    browser = await launchChromium();
  });

  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  it('fetches its faces from the bundle only and writes a whole file', async () => {
    const page = await browser.newPage();
    const fetched: string[] = [];
    const outside: string[] = [];
    await page.route('**/*', (route) => {
      const url = route.request().url();
      if (!url.startsWith(server.origin)) {
        outside.push(url);
        return route.abort();
      }
      fetched.push(url);
      return route.continue();
    });
    await page.goto(`${server.origin}/browser-checks/pdfReportPage.html`);
    await page.waitForFunction(() => typeof window.renderSampleReport === 'function');
    const title = 'Соль и долг: 潮の記憶 · 바다';
    const encoded = await page.evaluate((given) => window.renderSampleReport(given, 'de'), title);
    await page.close();

    const file = join(kPdfFolder, 'browser-report.pdf');
    writeFileSync(file, Buffer.from(encoded, 'base64'));
    expect(outside).toStrictEqual([]);
    expect(fetched.some((url) => /DroidSansFallbackFull.*\.ttf$/.test(url))).toBe(true);

    // pdffonts reports a damaged file on standard error.
    const fonts = spawnSync('pdffonts', [file], { encoding: 'utf8' });
    expect(fonts.stderr).toBe('');
    const faces = fonts.stdout.split('\n').slice(2).map((line) => line.split(/\s+/)[0].replace(/^[A-Z]{6}\+/, ''));
    expect(faces).toEqual(
      expect.arrayContaining(['CharterRegular', 'CharterBold', 'CharterItalic', 'Fraunces-SemiBold', 'PelmoraHeadingExtended-Bold', 'DroidSansFallback', 'NanumMyeongjo']),
    );
    const text = execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' }).replace(/\s+/g, '');
    for (const expected of [title, 'Mara Quint', 'KONTINUITÄTSFEHLER', 'Chapter 1 → Chapter 18']) {
      expect(text).toContain(expected.replace(/\s+/g, ''));
    }
  });

  // A Chinese report sets its hanzi in the Chinese serif, regular and bold;
  // a Korean one its Hangul in Nanum Myeongjo; a Japanese one keeps kana and
  // kanji in one face, and none fetches a face it does not use.
  it.each([
    { language: 'zh', title: '盐的账簿', faces: ['PelmoraChineseSerif-Regular', 'PelmoraChineseSerif-Bold'], unused: /DroidSansFallbackFull|NanumMyeongjo/ },
    { language: 'ko', title: '소금 장부', faces: ['NanumMyeongjo', 'NanumMyeongjoBold'], unused: /DroidSansFallbackFull|chinese-serif/ },
    { language: 'ja', title: '潮の帳簿', faces: ['DroidSansFallback'], unused: /chinese-serif|NanumMyeongjo/ },
  ])('a report in $language: its faces, fetched from the bundle', async ({ language, title, faces, unused }) => {
    const page = await browser.newPage();
    const fetched: string[] = [];
    await page.route('**/*', (route) => {
      fetched.push(route.request().url());
      return route.continue();
    });
    await page.goto(`${server.origin}/browser-checks/pdfReportPage.html`);
    await page.waitForFunction(() => typeof window.renderSampleReport === 'function');
    const encoded = await page.evaluate(([given, code]) => window.renderSampleReport(given, code), [title, language]);
    await page.close();

    const file = join(kPdfFolder, `browser-report-${language}.pdf`);
    writeFileSync(file, Buffer.from(encoded, 'base64'));
    expect(fetched.filter((url) => unused.test(url))).toStrictEqual([]);
    const fonts = spawnSync('pdffonts', [file], { encoding: 'utf8' });
    expect(fonts.stderr).toBe('');
    const embedded = fonts.stdout.split('\n').slice(2).map((line) => line.split(/\s+/)[0].replace(/^[A-Z]{6}\+/, ''));
    expect(embedded).toEqual(expect.arrayContaining(faces));
    expect(execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' }).replace(/\s+/g, '')).toContain(title.replace(/\s+/g, ''));
    execFileSync('pdftoppm', ['-r', '60', '-f', '1', '-l', '2', '-png', file, join(kPdfFolder, `browser-report-${language}`)]);
  });
});
