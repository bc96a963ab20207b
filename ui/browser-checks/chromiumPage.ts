// Debian's Chromium for the browser checks, and a page in it that may reach
// nothing but the check's own server and remembers every script error.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { chromium, type Browser, type Page } from 'playwright-core';
import { kOutputRoot } from './buildForBrowser';
import { serveFolder, type StaticServer } from './staticServer';

export const kChromium = '/usr/bin/chromium';
export const kScreenshots = join(kOutputRoot, 'screenshots');

export interface BrowserRig {
  browser: Browser;
  server: StaticServer;
  close(): Promise<void>;
}

// Serves a built interface folder and starts the browser that shows it.
export async function startBrowserRig(distDir: string): Promise<BrowserRig> {
  const server = await serveFolder(distDir);
  mkdirSync(kScreenshots, { recursive: true });
  const browser = await chromium.launch({
    executablePath: kChromium,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking'],
  });
  return {
    browser,
    server,
    close: async () => {
      await browser.close();
      await server.close();
    },
  };
}

export interface GuardedPage {
  page: Page;
  /** Addresses the page asked for outside the server: refused, and kept to be checked. */
  outside: string[];
  errors: string[];
  close(): Promise<void>;
}

// `initScript` runs before any script of the page, as the platform's injected
// transport does.
export async function openGuardedPage(
  { browser, server }: BrowserRig,
  options: { path: string; initScript: string; viewport: { width: number; height: number } },
): Promise<GuardedPage> {
  const context = await browser.newContext({ viewport: options.viewport });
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
  await page.addInitScript({ content: options.initScript });
  await page.goto(`${server.origin}${options.path}`);
  return { page, outside, errors, close: () => context.close() };
}
