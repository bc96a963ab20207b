// Renders the built interface in Debian's Chromium with the fake transport
// installed before the page starts, and saves screenshots of the sign-in
// screen (light, dark), its information panel and the signed-in library.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { DemoOptions } from '../src/bridge/fakeBridge';
import { catalogues } from '../src/i18n/catalogues';
import { buildFakeTransportScript, buildInterface, kOutputRoot } from './buildForBrowser';
import { kHasChromium, launchChromium } from './debianChromium';
import { serveFolder, type StaticServer } from './staticServer';

const kScreenshots = join(kOutputRoot, 'screenshots');
const kEnglishTagline = 'Editorial analysis made for novelists, by novelists';

let browser: Browser;
let server: StaticServer;
let fakeTransport: string;

describe.skipIf(!kHasChromium)('built interface in Chromium', () => {
  beforeAll(async () => {
    const distDir = join(kOutputRoot, 'browser-dist');
    await buildInterface(distDir);
    fakeTransport = await buildFakeTransportScript();
    server = await serveFolder(distDir);
    mkdirSync(kScreenshots, { recursive: true });
    browser = await launchChromium();
  });

  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  // A page with the demo transport and, optionally, stored preferences. Every
  // request that leaves 127.0.0.1 is refused and remembered: nothing may be fetched.
  async function openApp(options: { prefs?: object; demo?: DemoOptions; viewport?: { width: number; height: number } } = {}) {
    const context = await browser.newContext({ viewport: options.viewport ?? { width: 1280, height: 860 } });
    const page = await context.newPage();
    const outside: string[] = [];
    const errors: string[] = [];
    await page.route('**/*', (route) => {
      const url = route.request().url();
      if (url.startsWith(server.origin)) return route.continue();
      outside.push(url);
      return route.abort();
    });
    page.on('pageerror', (error) => errors.push(error.message));
    // Runs before any page script, as the platform's injected transport does.
    const prefs = options.prefs ? `localStorage.setItem('pelmora_prefs', ${JSON.stringify(JSON.stringify(options.prefs))});` : '';
    const demo = JSON.stringify(options.demo ?? { signInDelayMs: 300 });
    await page.addInitScript({
      content: `${fakeTransport};\n${prefs}\nwindow.__PELMORA_IPC__ = PelmoraFakeBridge.createDemoIpc(${demo});`,
    });
    await page.goto(`${server.origin}/`);
    return { page, outside, errors, close: () => context.close() };
  }

  async function waitForWholeTagline(page: Page) {
    await page.waitForFunction(
      (text) => document.querySelector('.signin-tagline')?.textContent?.startsWith(text),
      kEnglishTagline,
    );
    await page.evaluate(() => document.fonts.ready);
  }

  it('shows the sign-in screen in the light theme with the bundled faces', async () => {
    const { page, outside, errors, close } = await openApp();
    await waitForWholeTagline(page);
    // Loading a face by name succeeds only when its file came from the bundle.
    const look = await page.evaluate(async () => ({
      theme: document.documentElement.getAttribute('data-theme'),
      background: getComputedStyle(document.documentElement).backgroundColor,
      lora: (await document.fonts.load('17px Lora')).length > 0,
      charter: (await document.fonts.load('600 24px Charter')).length > 0,
      button: document.querySelector('.signin-button')?.textContent,
      link: document.querySelector('.signin-more-info')?.textContent,
    }));
    expect(look).toStrictEqual({
      theme: null,
      background: 'rgb(245, 243, 239)',
      lora: true,
      charter: true,
      button: 'Sign in',
      link: 'More info',
    });
    await page.screenshot({ path: join(kScreenshots, 'signin-light.png') });
    expect(outside).toStrictEqual([]);
    expect(errors).toStrictEqual([]);
    await close();
  });

  it('applies a stored dark theme before the interface starts', async () => {
    const { page, errors, close } = await openApp({ prefs: { theme: 'dark' } });
    await waitForWholeTagline(page);
    const look = await page.evaluate(() => ({
      theme: document.documentElement.getAttribute('data-theme'),
      background: getComputedStyle(document.documentElement).backgroundColor,
      text: getComputedStyle(document.querySelector('.signin-name')!).color,
    }));
    expect(look).toStrictEqual({ theme: 'dark', background: 'rgb(28, 26, 23)', text: 'rgb(240, 237, 232)' });
    await page.screenshot({ path: join(kScreenshots, 'signin-dark.png') });
    expect(errors).toStrictEqual([]);
    await close();
  });

  it('opens the information panel and switches its language', async () => {
    const { page, close } = await openApp();
    await waitForWholeTagline(page);
    await page.click('.signin-more-info');
    await page.waitForSelector('.info-panel');
    expect(await page.textContent('.info-section-title')).toBe('What is Pelmora?');
    await page.screenshot({ path: join(kScreenshots, 'signin-info.png') });
    await page.click('.info-pill:has-text("Français")');
    expect(await page.textContent('.info-section-title')).toBe("Qu'est-ce que Pelmora ?");
    await page.mouse.click(10, 10); // the backdrop
    expect(await page.$('.info-panel')).toBeNull();
    await close();
  });

  it('signs in through the browser sign-in and lands on the library', async () => {
    const { page, outside, errors, close } = await openApp();
    await page.click('.signin-button');
    await page.waitForSelector('.topbar');
    expect(await page.textContent('.page-title')).toMatch(/Ada/);
    expect(await page.$('.topbar-back')).toBeNull();
    await page.screenshot({ path: join(kScreenshots, 'library-signed-in.png') });
    await page.click('.topbar-link:has-text("Sign out")');
    await page.waitForSelector('.signin-button');
    expect(outside).toStrictEqual([]);
    expect(errors).toStrictEqual([]);
    await close();
  });

  // At the window's minimum size, nothing in the sign-in screen or the
  // signed-in shell may be clipped or overflow in the longer languages.
  it.each(['ru', 'ja', 'de', 'pt'])('fits the minimum window in %s', async (code) => {
    const { page, errors, close } = await openApp({ prefs: { uiLanguage: code }, viewport: { width: 1100, height: 700 } });
    await waitForWholeTagline(page);
    const overflowing = () =>
      page.evaluate(() =>
        [...document.querySelectorAll<HTMLElement>('button, a, h1, h2, .topbar *, .signin-tagline, .page-title')]
          .filter((element) => element.scrollWidth > element.clientWidth + 1 || element.scrollHeight > element.clientHeight + 1)
          .filter((element) => getComputedStyle(element).overflow !== 'visible' || element.scrollWidth > window.innerWidth)
          .map((element) => `${element.className}: ${element.textContent}`),
      );
    expect(await overflowing()).toStrictEqual([]);
    await page.screenshot({ path: join(kScreenshots, `signin-${code}-1100x700.png`) });
    await page.click('.signin-button');
    await page.waitForSelector('.topbar');
    await page.evaluate(() => document.fonts.ready);
    expect(await page.textContent('.topbar')).toContain(catalogues[code as 'ru']!.nav.settings);
    expect(await overflowing()).toStrictEqual([]);
    expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth)).toBe(true);
    await page.screenshot({ path: join(kScreenshots, `library-${code}-1100x700.png`) });
    expect(errors).toStrictEqual([]);
    await close();
  });

  it('a failed browser sign-in returns the screen to idle', async () => {
    const { page, close } = await openApp({ demo: { signInDelayMs: -200 } });
    await page.click('.signin-button');
    await page.waitForSelector('.signin-hint');
    await page.waitForSelector('.signin-more-info');
    expect(await page.isDisabled('.signin-button')).toBe(false);
    await close();
  });
});
