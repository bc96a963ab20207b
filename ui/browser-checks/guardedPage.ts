// Debian's Chromium, and pages in it that may reach only the test's own
// server: every other request is refused and remembered, as are the page's
// uncaught errors, so a check can require that nothing was fetched or thrown.
import { chromium, type Browser, type Page } from 'playwright-core';
import type { StaticServer } from './staticServer';

export const kChromium = '/usr/bin/chromium';

export function launchChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: kChromium,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking'],
  });
}

export interface GuardedPage {
  page: Page;
  /** Addresses the page asked for outside the server. */
  outside: string[];
  /** Messages of the page's uncaught errors. */
  errors: string[];
  close: () => Promise<void>;
}

/** A fresh page at `path` of the server, after `initScript` ran before any page script. */
export async function openGuardedPage(
  browser: Browser,
  server: StaticServer,
  options: { initScript: string; path?: string; viewport?: { width: number; height: number } },
): Promise<GuardedPage> {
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
  await page.addInitScript({ content: options.initScript });
  await page.goto(`${server.origin}${options.path ?? '/'}`);
  return { page, outside, errors, close: () => context.close() };
}

/** The script line that stores the interface preferences, or nothing. */
export function storedPrefsScript(prefs: object | undefined): string {
  return prefs ? `localStorage.setItem('pelmora_prefs', ${JSON.stringify(JSON.stringify(prefs))});` : '';
}
