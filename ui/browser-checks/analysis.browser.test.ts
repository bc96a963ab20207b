// Renders the analysis screen in Debian's Chromium with a fake core, in the
// light and dark themes and in Japanese, and saves screenshots of the type
// modal at three balances, each pass of the progress view and a full report
// of each type.
import { existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { AnalysisScene } from './analysisHarness/main';
import { buildAnalysisHarness } from './buildAnalysisHarness';
import { kOutputRoot } from './buildForBrowser';
import { kChromium, launchChromium, openGuardedPage, storedPrefsScript } from './guardedPage';
import { serveFolder, type StaticServer } from './staticServer';

const kScreenshots = join(kOutputRoot, 'screenshots', 'analysis');

const kLooks = [
  { name: 'light', prefs: {} },
  { name: 'dark', prefs: { theme: 'dark' } },
  { name: 'ja', prefs: { uiLanguage: 'ja' } },
];

let browser: Browser;
let server: StaticServer;

describe.skipIf(!existsSync(kChromium))('analysis screen in Chromium', () => {
  beforeAll(async () => {
    const distDir = join(kOutputRoot, 'analysis-dist');
    await buildAnalysisHarness(distDir);
    server = await serveFolder(distDir);
    mkdirSync(kScreenshots, { recursive: true });
    browser = await launchChromium();
  });

  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  // A page on the scene; it may fetch nothing from outside the server and throw nothing.
  async function openScene(scene: AnalysisScene, prefs: object, height = 860) {
    const { page, outside, errors, close } = await openGuardedPage(browser, server, {
      path: '/index.html',
      viewport: { width: 1280, height },
      initScript: `${storedPrefsScript(prefs)}\nwindow.__ANALYSIS_SCENE__ = ${JSON.stringify(scene)};`,
    });
    await page.waitForSelector('.page-header');
    await page.evaluate(() => document.fonts.ready);
    const finish = async () => {
      expect(outside).toStrictEqual([]);
      expect(errors).toStrictEqual([]);
      await close();
    };
    return { page, finish };
  }

  describe.each(kLooks)('$name', ({ name, prefs }) => {
    it.each([
      { balance: null, select: null },
      { balance: 2, select: 2 },
      { balance: 0, select: null },
    ])('the type modal at balance $balance', async ({ balance, select }) => {
      const { page, finish } = await openScene({ stored: [], balance }, prefs);
      await page.click('.analysis-run-btn');
      await page.waitForSelector('.analysis-modal');
      if (select !== null) await page.locator('.analysis-modal-option').nth(select).click();
      // In the theme's danger colour, which reads on the modal in either theme.
      const line = await page.evaluate(() => {
        const balanceLine = document.querySelector('.analysis-modal-balance')!;
        const probe = document.body.appendChild(document.createElement('span'));
        probe.style.color = 'var(--danger)';
        const danger = getComputedStyle(probe).color;
        probe.remove();
        return { inDanger: getComputedStyle(balanceLine).color === danger, runDisabled: document.querySelector<HTMLButtonElement>('.analysis-modal .btn-primary')!.disabled };
      });
      expect(line).toStrictEqual({ inDanger: true, runDisabled: true });
      await page.waitForTimeout(300); // the disabled button's fade
      await page.screenshot({ path: join(kScreenshots, `modal-balance-${balance}-${name}.png`) });
      await finish();
    });

    it.each([
      { pass: 1, elapsedSeconds: 3 },
      { pass: 2, elapsedSeconds: 40 },
      { pass: 3, elapsedSeconds: 200 },
    ])('progress pass $pass', async ({ pass, elapsedSeconds }) => {
      const { page, finish } = await openScene({ stored: [], balance: 3, run: { type: 'standard', elapsedSeconds } }, prefs);
      await page.waitForSelector('.analysis-running');
      await page.waitForFunction(() => (document.querySelector('.analysis-running-tip')?.textContent?.length ?? 0) > 30);
      // The pass label keeps its two spaces on each side of the dot.
      expect(await page.$eval('.analysis-running-phase', (label) => getComputedStyle(label).whiteSpace)).toBe('pre');
      const active = await page.$$eval('.analysis-running-step', (steps) => steps.findIndex((step) => step.classList.contains('step-active')));
      expect(active).toBe(pass - 1);
      await page.screenshot({ path: join(kScreenshots, `progress-pass-${pass}-${name}.png`) });
      await finish();
    });

    it.each(['standard', 'deep', 'structural'] as const)('a full %s report', async (type) => {
      const { page, finish } = await openScene({ stored: [type], balance: 3 }, prefs, type === 'standard' ? 1500 : 2700);
      await page.waitForSelector('.analysis-report');
      await page.click('.analysis-char-card');
      if (type !== 'standard') await page.locator('.analysis-char-grid').nth(1).locator('.analysis-char-card').first().click();
      const overall = await page.evaluate(() => getComputedStyle(document.querySelector('.analysis-overall-text')!).whiteSpace);
      expect(overall).toBe('pre-wrap');
      await page.screenshot({ path: join(kScreenshots, `report-${type}-${name}.png`) });
      if (type === 'structural') {
        await page.locator('.analysis-pacing').screenshot({ path: join(kScreenshots, `pacing-${name}.png`) });
      }
      await finish();
    });
  });
});
