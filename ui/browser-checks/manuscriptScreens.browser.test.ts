// Renders the library and the manuscript overview in Debian's Chromium with a
// fake core, at the window's minimum size, light, dark and in Japanese; saves
// screenshots and checks that nothing is cut off and that in-place edits keep
// their Escape and Enter rules in a real browser.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { ManuscriptScreensDemoOptions } from './manuscriptScreensDemo';
import { kScreenshots, setUpBrowserCheck, type BrowserCheckStage } from './browserCheckStage';
import { kChromium, openGuardedPage } from './guardedPage';

const kMinimumWindow = { width: 1100, height: 700 };

// Elements whose text must show whole, and the ones cut with an ellipsis by design.
const kWholeText = [
  '.topbar button',
  '.page-header .btn',
  '.page-title',
  '.page-subtitle',
  '.breadcrumb-link',
  '.manuscript-card .btn',
  '.meta-pill',
  '.empty-state-title',
  '.empty-state-body',
  '.empty-state .btn',
  '.stat-label',
  '.stat-value',
  '.section-heading',
  '.chapter-card-label',
  '.chapter-card-meta',
  '.chapter-scene-wc',
  '.chapter-char-tag',
  '.character-archetype',
  '.character-appearances',
].join(', ');

const kVariants = [
  { name: 'light', prefs: { theme: 'light', uiLanguage: 'en' } },
  { name: 'dark', prefs: { theme: 'dark', uiLanguage: 'en' } },
  { name: 'ja', prefs: { theme: 'light', uiLanguage: 'ja' } },
];

let stage: BrowserCheckStage;

describe.skipIf(!existsSync(kChromium))('library and manuscript overview in Chromium', () => {
  beforeAll(async () => {
    stage = await setUpBrowserCheck('manuscript-screens-dist', {
      transportEntry: 'browser-checks/manuscriptScreensDemo.ts',
    });
  });

  afterAll(async () => {
    await stage?.close();
  });

  // A signed-in page at the minimum window size.
  async function openLibrary(prefs: object, demo: ManuscriptScreensDemoOptions) {
    const opened = await openGuardedPage(stage.browser, stage.server, {
      viewport: kMinimumWindow,
      initScript: `${stage.fakeTransport};
localStorage.setItem('pelmora_prefs', ${JSON.stringify(JSON.stringify(prefs))});
window.__PELMORA_IPC__ = PelmoraFakeBridge.createManuscriptScreensDemo(${JSON.stringify(demo)});`,
    });
    await opened.page.waitForSelector('.topbar');
    return opened;
  }

  async function look(page: Page, file: string) {
    await page.evaluate(() => document.fonts.ready);
    expect(await cutOff(page)).toStrictEqual([]);
    await page.screenshot({ path: join(kScreenshots, `${file}.png`) });
  }

  // Texts wider than their box, or boxes reaching past their card or the page.
  function cutOff(page: Page) {
    return page.evaluate((selector) => {
      const problems: string[] = [];
      const main = document.querySelector('.main-content')!;
      if (main.scrollWidth > main.clientWidth + 1) problems.push(`page scrolls sideways by ${main.scrollWidth - main.clientWidth}px`);
      for (const element of document.querySelectorAll<HTMLElement>(selector)) {
        const frame = element.closest('.card, .page-header, .page-body, .topbar') ?? document.body;
        const box = element.getBoundingClientRect();
        const bounds = frame.getBoundingClientRect();
        const clipped = getComputedStyle(element).overflow !== 'visible' && element.scrollWidth > element.clientWidth + 1;
        if (clipped || box.right > bounds.right + 1 || box.left < bounds.left - 1) {
          problems.push(`${element.className}: ${element.textContent}`);
        }
      }
      return problems;
    }, kWholeText);
  }

  const calls = (page: Page, command: string) =>
    page.evaluate((name) => (window as unknown as { __PELMORA_IPC__: { callsOf(cmd: string): { args: unknown }[] } }).__PELMORA_IPC__.callsOf(name).map((call) => call.args), command);

  describe.each(kVariants)('$name', ({ name, prefs }) => {
    it('library: empty, then importing', async () => {
      const { page, outside, errors, close } = await openLibrary(prefs, { shelf: 'empty' });
      await page.waitForSelector('.empty-state-title');
      await look(page, `library-empty-${name}`);
      await page.click('.empty-state .btn-primary');
      await page.waitForSelector('.page-header .btn-primary .spinner');
      expect(await page.isDisabled('.empty-state .btn-primary')).toBe(true);
      await look(page, `library-importing-empty-${name}`);
      expect(outside).toStrictEqual([]);
      expect(errors).toStrictEqual([]);
      await close();
    });

    it('library: the grid, then importing', async () => {
      const { page, errors, close } = await openLibrary(prefs, { shelf: 'full' });
      await page.waitForSelector('.manuscript-card');
      expect(await page.locator('.manuscript-card').count()).toBe(4);
      await look(page, `library-grid-${name}`);
      await page.click('.page-header .btn-primary');
      await page.waitForSelector('.page-header .btn-primary .spinner');
      await look(page, `library-importing-${name}`);
      expect(errors).toStrictEqual([]);
      await close();
    });

    it('overview: an unlabelled group and two chapters', async () => {
      const { page, errors, close } = await openLibrary(prefs, { shelf: 'full' });
      await page.click('.manuscript-card:first-child .manuscript-card-title');
      await page.waitForSelector('.chapter-card');
      expect(await page.locator('.chapter-card').count()).toBe(3);
      await look(page, `overview-${name}`);
      await page.evaluate(() => document.querySelector('.main-content')!.scrollTo(0, 10_000));
      await look(page, `overview-end-${name}`);
      expect(errors).toStrictEqual([]);
      await close();
    });
  });

  it('overview: a long title wraps beside the buttons', async () => {
    const { page, errors, close } = await openLibrary(kVariants[0].prefs, { shelf: 'full' });
    await page.click('.manuscript-card:last-child');
    await page.waitForSelector('.detail-stats');
    const [title, buttons] = await Promise.all([page.locator('.page-title').boundingBox(), page.locator('.page-header .btn-ghost').boundingBox()]);
    expect(title!.x + title!.width).toBeLessThanOrEqual(buttons!.x);
    await look(page, 'overview-long-title-light');
    expect(errors).toStrictEqual([]);
    await close();
  });

  it('overview: Escape drops an edit, Enter commits it once', async () => {
    const { page, errors, close } = await openLibrary(kVariants[0].prefs, { shelf: 'full' });
    await page.click('.manuscript-card:first-child');
    await page.waitForSelector('.page-title');
    const title = 'The Tide Between Us';

    // A click swaps in a field whose text is selected by a timer once it is
    // there, so typing replaces it. Keys pressed before that timer (a loaded
    // machine) would be selected and replaced in turn: a timer of the page's
    // own, set after it, is waited for first.
    const editField = async (display: string, field: string) => {
      await page.click(display);
      await page.waitForSelector(field);
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
      await page.waitForFunction((selector) => {
        const input = document.querySelector<HTMLInputElement>(selector);
        return input !== null && input.selectionStart === 0 && input.selectionEnd === input.value.length;
      }, field);
    };

    await editField('.page-title', '.inline-edit-title');
    await page.keyboard.type('Ebb');
    await page.screenshot({ path: join(kScreenshots, 'overview-editing-light.png') });
    await page.keyboard.press('Escape');
    await page.waitForSelector('.inline-edit-title', { state: 'detached' });
    expect(await page.textContent('.page-title')).toBe(title);
    expect(await calls(page, 'update_manuscript')).toStrictEqual([]);

    await editField('.page-subtitle', '.inline-edit-author');
    await page.keyboard.type('  M. Vell ');
    await page.keyboard.press('Enter');
    await page.waitForSelector('.inline-edit-author', { state: 'detached' });
    expect(await page.textContent('.page-subtitle')).toBe('M. Vell');
    expect(await calls(page, 'update_manuscript')).toStrictEqual([{ manuscriptId: 'tide', title, author: 'M. Vell' }]);

    // Clicking elsewhere commits too.
    await editField('.page-title', '.inline-edit-title');
    await page.keyboard.type('Low Water');
    await page.click('.detail-stats');
    await page.waitForSelector('.inline-edit-title', { state: 'detached' });
    expect(await page.textContent('.page-title')).toBe('Low Water');
    expect(await calls(page, 'update_manuscript')).toHaveLength(2);
    expect(errors).toStrictEqual([]);
    await close();
  });

  it('library: an import goes on to the review of the new manuscript', async () => {
    const { page, errors, close } = await openLibrary(kVariants[0].prefs, { shelf: 'full', importDelayMs: 300 });
    await page.waitForSelector('.manuscript-card');
    await page.click('.page-header .btn-primary');
    await page.waitForFunction(() => document.querySelector('.page-header .btn-primary')?.textContent === 'Verifying characters…');
    expect(await page.textContent('.manuscript-card:first-child .manuscript-card-title')).toBe('Harbour Lights');
    await page.waitForSelector('.topbar-back');
    expect(await calls(page, 'verify_pending_characters')).toStrictEqual([{ manuscriptId: 'harbour', accessToken: 'demo-access-token' }]);
    expect(errors).toStrictEqual([]);
    await close();
  });
});
