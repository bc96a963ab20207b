// Renders the character review and the settings screen of the built interface
// in Debian's Chromium at the window's minimum size (1100 × 700), in the light
// and dark themes and in Japanese, checks that nothing is cut off, and saves
// screenshots to look at.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { kScreenshots, setUpBrowserCheck, type BrowserCheckStage } from './browserCheckStage';
import { kOutputRoot, kUiRoot } from './buildForBrowser';
import { kChromium, openGuardedPage, storedPrefsScript } from './guardedPage';

// The app's own index.html, its inline theme script included, starting the
// harness instead of the app; it lives with the other outputs of the checks.
const kHarnessHtml = 'test-output/screenHarness.html';

function writeHarnessPage(): void {
  const index = readFileSync(join(kUiRoot, 'index.html'), 'utf8');
  const harness = index.replace('src="/src/main.tsx"', 'src="/browser-checks/screenHarness.tsx"');
  if (harness === index) throw new Error('index.html no longer loads /src/main.tsx');
  writeFileSync(join(kUiRoot, kHarnessHtml), harness);
}

let stage: BrowserCheckStage;

const variants = [
  { name: 'light', prefs: { theme: 'light' }, dataTheme: null },
  { name: 'dark', prefs: { theme: 'dark' }, dataTheme: 'dark' },
  { name: 'ja', prefs: { theme: 'light', uiLanguage: 'ja' }, dataTheme: null },
];

// Boxes whose content does not fit: wider than the box (a long translation
// spilling over its neighbours or cut off), or taller where the box clips.
// A glyph standing a pixel over a line box of its own height is fine.
function overflowingBoxes(page: Page): Promise<string[]> {
  return page.evaluate(() =>
    [...document.querySelectorAll<HTMLElement>('.topbar *, .page-header *, .page-body *')]
      .filter((element) => !['inline', 'contents', 'none'].includes(getComputedStyle(element).display))
      .filter((element) => !(element instanceof HTMLTextAreaElement || element instanceof HTMLSelectElement))
      .filter(
        (element) =>
          element.scrollWidth > element.clientWidth + 1 ||
          (element.scrollHeight > element.clientHeight + 1 && getComputedStyle(element).overflowY !== 'visible'),
      )
      .map((element) => `${element.tagName}.${element.className}: ${element.textContent?.slice(0, 40)}`),
  );
}

describe.skipIf(!existsSync(kChromium))('character review and settings in Chromium', () => {
  beforeAll(async () => {
    mkdirSync(kOutputRoot, { recursive: true });
    writeHarnessPage();
    stage = await setUpBrowserCheck('screens-dist', {
      entryHtml: kHarnessHtml,
      transportEntry: 'browser-checks/reviewDemo.ts',
      transportName: 'PelmoraReviewDemo',
    });
  });

  afterAll(async () => {
    await stage?.close();
  });

  // Nothing may be fetched from outside 127.0.0.1, and no script may fail.
  const openScreen = (path: string, prefs: object) =>
    openGuardedPage(stage.browser, stage.server, {
      path: `/${kHarnessHtml}#${path}`,
      initScript: `${stage.fakeTransport};
        ${storedPrefsScript(prefs)}
        window.__PELMORA_IPC__ = PelmoraReviewDemo.createReviewDemoIpc();`,
      viewport: { width: 1100, height: 700 },
    });

  it.each(variants)('the first-person character review with snippets and a merge row ($name)', async ({ name, prefs, dataTheme }) => {
    const { page, outside, errors, close } = await openScreen('/manuscript/m1/characters', prefs);
    await page.waitForSelector('.cr-pending-card');
    await page.evaluate(() => document.fonts.ready);
    // The first card goes into merge mode with a target chosen.
    await page.click('.cr-pending-card >> nth=0 >> .cr-pending-actions .btn-ghost');
    await page.selectOption('.cr-merge-select', 'c3');
    expect(await page.isDisabled('.cr-merge-row .btn-primary')).toBe(false);
    expect(await page.evaluate(() => document.documentElement.getAttribute('data-theme'))).toBe(dataTheme);
    expect(await page.locator('.cr-snippet').count()).toBe(3);
    expect(await page.textContent('.cr-narrator-badge')).toBe('narrator');
    expect(await page.textContent('.cr-hint strong')).toBe('Mara Quell');
    expect(await overflowingBoxes(page)).toStrictEqual([]);
    await page.screenshot({ path: join(kScreenshots, `characters-${name}-1100x700.png`) });
    // The confirmed rows and the narrator paragraph lie further down.
    await page.evaluate(() => document.querySelector('.cr-confirmed-list')!.scrollIntoView({ block: 'end' }));
    await page.screenshot({ path: join(kScreenshots, `characters-${name}-confirmed-1100x700.png`) });
    expect(outside).toStrictEqual([]);
    expect(errors).toStrictEqual([]);
    await close();
  });

  it.each(variants)('settings with the payment note ($name)', async ({ name, prefs, dataTheme }) => {
    const { page, outside, errors, close } = await openScreen('/settings', prefs);
    await page.waitForSelector('.settings-credits-card');
    await page.evaluate(() => document.fonts.ready);
    await page.waitForFunction(() => document.querySelector('.settings-balance-value')?.textContent === '3');
    await page.evaluate(() => (window.__PELMORA_IPC__ as unknown as { emit(event: string, payload: null): void }).emit('payment-success', null));
    await page.waitForSelector('.settings-payment-banner.success');
    expect(await page.evaluate(() => document.documentElement.getAttribute('data-theme'))).toBe(dataTheme);
    expect(await overflowingBoxes(page)).toStrictEqual([]);
    await page.screenshot({ path: join(kScreenshots, `settings-${name}-1100x700.png`) });
    await page.evaluate(() => document.querySelector('.settings-account')!.scrollIntoView({ block: 'start' }));
    await page.screenshot({ path: join(kScreenshots, `settings-${name}-account-1100x700.png`) });
    await page.evaluate(() => document.querySelector('.settings-about-card')!.scrollIntoView({ block: 'end' }));
    await page.screenshot({ path: join(kScreenshots, `settings-${name}-about-1100x700.png`) });
    expect(outside).toStrictEqual([]);
    expect(errors).toStrictEqual([]);
    await close();
  });
});
