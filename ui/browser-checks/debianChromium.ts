// Debian's Chromium, driven headless by playwright-core: the only browser the
// checks use (none is downloaded); a check skips where it is not installed.
import { existsSync } from 'node:fs';
import { chromium, type Browser } from 'playwright-core';

const kChromium = '/usr/bin/chromium';

export const kHasChromium = existsSync(kChromium);

export function launchChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: kChromium,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking'],
  });
}
