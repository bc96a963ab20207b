// Debian's Chromium for the browser checks, and a fresh page in it that runs a
// script before the interface starts (the way the platform injects its
// transport) and may reach nothing but the local server.
import { chromium, type Browser, type Page } from 'playwright-core';

export const kChromium = '/usr/bin/chromium';

export function launchChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: kChromium,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking'],
  });
}

export interface CheckedPage {
  page: Page;
  /** Requests that tried to leave the server: refused, and kept for the check. */
  outside: string[];
  /** Uncaught errors of the page's scripts. */
  errors: string[];
  close(): Promise<void>;
}

export async function openCheckedPage(
  browser: Browser,
  origin: string,
  options: { viewport: { width: number; height: number }; initScript: string },
): Promise<CheckedPage> {
  const context = await browser.newContext({ viewport: options.viewport });
  const page = await context.newPage();
  const outside: string[] = [];
  const errors: string[] = [];
  await page.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(origin)) return route.continue();
    outside.push(url);
    return route.abort();
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.addInitScript({ content: options.initScript });
  await page.goto(`${origin}/`);
  return { page, outside, errors, close: () => context.close() };
}
