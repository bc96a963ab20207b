// The background's soft circles are gradients standing in for blurred discs.
// In Debian's Chromium each circle's gradient square is drawn beside the disc
// it stands for (its colour, opacity and blur applied by the browser's own
// blur filter) on the page colour of each theme. As drawn they must match
// within two levels of 255; at full strength, where a wrong softness shows,
// within seven (the browser's blur is itself only close to a Gaussian).
import { existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { kCircles } from '../src/shell/AnimatedBackground';
import { blurredDiscCoverage, fringeWidth, softCircleGradient } from '../src/shell/softCircle';
import { kOutputRoot } from './buildForBrowser';
import { kChromium, launchChromium } from './guardedPage';

const kScreenshots = join(kOutputRoot, 'screenshots');

// The page and accent colours of the two themes (the stylesheet's tokens).
const kThemes = [
  { name: 'light', page: '#f5f3ef', accent: '#7c5cdb' },
  { name: 'dark', page: '#1c1a17', accent: '#9b7ef0' },
];

interface Difference {
  largest: number;
  mean: number;
}

// Both squares of one circle, side by side, each with room for the whole blur.
function comparisonPage(circle: (typeof kCircles)[number], theme: (typeof kThemes)[number], opacity: number): string {
  const fringe = fringeWidth(circle.blurPx);
  const margin = Math.ceil(3.5 * circle.blurPx);
  const side = circle.diameter + 2 * margin;
  const reference = [
    `left: ${margin}px`,
    `top: ${margin}px`,
    `width: ${circle.diameter}px`,
    `height: ${circle.diameter}px`,
    'border-radius: 50%',
    `background: ${circle.colour}`,
    `opacity: ${opacity}`,
    `filter: blur(${circle.blurPx}px)`,
  ].join('; ');
  const soft = [
    `left: ${margin - fringe}px`,
    `top: ${margin - fringe}px`,
    `width: ${circle.diameter + 2 * fringe}px`,
    `height: ${circle.diameter + 2 * fringe}px`,
    `background: ${softCircleGradient(circle.colour, circle.diameter, circle.blurPx, opacity)}`,
  ].join('; ');
  return `<!doctype html><html><head><style>
    :root { --accent: ${theme.accent}; }
    body { margin: 0; background: ${theme.page}; display: flex; }
    .frame { position: relative; width: ${side}px; height: ${side}px; overflow: hidden; flex: none; }
    .frame > div { position: absolute; }
  </style></head><body>
    <div class="frame" id="blurred"><div style="${reference}"></div></div>
    <div class="frame" id="soft"><div style="${soft}"></div></div>
  </body></html>`;
}

// Decodes both screenshots in the page and compares them channel by channel.
async function difference(page: Page, first: Buffer, second: Buffer): Promise<Difference> {
  return page.evaluate(
    async ([a, b]) => {
      const pixels = async (base64: string) => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d')!;
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      };
      const [left, right] = [await pixels(a), await pixels(b)];
      let largest = 0;
      let sum = 0;
      for (let index = 0; index < left.length; index += 4) {
        for (let channel = 0; channel < 3; ++channel) {
          const delta = Math.abs(left[index + channel] - right[index + channel]);
          largest = Math.max(largest, delta);
          sum += delta;
        }
      }
      return { largest, mean: sum / ((left.length / 4) * 3) };
    },
    [first.toString('base64'), second.toString('base64')],
  );
}

let browser: Browser;

describe.skipIf(!existsSync(kChromium))('soft circles in Chromium', () => {
  beforeAll(async () => {
    mkdirSync(kScreenshots, { recursive: true });
    browser = await launchChromium();
  });

  afterAll(async () => {
    await browser?.close();
  });

  // As drawn, and at full strength, where a wrong softness could not hide
  // under the circles' faintness.
  const cases = kThemes.flatMap((theme) =>
    kCircles.flatMap((circle, index) => [
      { theme, circle, number: index + 1, strength: 'as drawn', opacity: circle.opacity, largest: 2, mean: 0.3 },
      { theme, circle, number: index + 1, strength: 'at full strength', opacity: 1, largest: 7, mean: 1 },
    ]),
  );
  it.each(cases)(
    'circle $number reads like its blurred disc in the $theme.name theme, $strength',
    async ({ theme, circle, number, opacity, ...limits }) => {
      const page = await browser.newPage({ viewport: { width: 2 * (circle.diameter + 700), height: circle.diameter + 700 } });
      await page.setContent(comparisonPage(circle, theme, opacity));
      const blurred = await page.locator('#blurred').screenshot();
      const soft = await page.locator('#soft').screenshot();
      if (opacity === circle.opacity) await page.screenshot({ path: join(kScreenshots, `soft-circle-${number}-${theme.name}.png`) });
      const { largest, mean } = await difference(page, blurred, soft);
      expect(largest).toBeLessThanOrEqual(limits.largest);
      expect(mean).toBeLessThan(limits.mean);
      await page.close();
    },
  );

  it('takes the accent token, so two circles change colour with the theme and the gold one stays', async () => {
    const page = await browser.newPage({ viewport: { width: 300, height: 100 } });
    const squares = kCircles
      .map((circle) => `<div style="background: ${softCircleGradient(circle.colour, circle.diameter, circle.blurPx)}"></div>`)
      .join('');
    await page.setContent(`<!doctype html><html><head><style>
      :root { --accent: #7c5cdb; } :root[data-theme='dark'] { --accent: #9b7ef0; }
      body { margin: 0; display: flex; } div { width: 100px; height: 100px; }
    </style></head><body>${squares}</body></html>`);
    // The middle of each square, where the disc is fully covered, shows its colour.
    const middles = async () => {
      const shot = (await page.screenshot()).toString('base64');
      return page.evaluate(async (base64) => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
        const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d')!;
        context.drawImage(bitmap, 0, 0);
        return [50, 150, 250].map((x) => [...context.getImageData(x, 50, 1, 1).data.slice(0, 3)]);
      }, shot);
    };
    // A disc blurred this much covers its middle a little less than fully:
    // the rest is the white page.
    const expected = (colours: number[][]) =>
      kCircles.map((circle, index) => {
        const coverage = blurredDiscCoverage(circle.diameter / 2, circle.blurPx, 0);
        return colours[index].map((value) => Math.round(coverage * value + (1 - coverage) * 255));
      });
    const near = (colours: number[][], wanted: number[][]) =>
      colours.every((colour, index) => colour.every((value, channel) => Math.abs(value - wanted[index][channel]) <= 1));
    const light = await middles();
    const lightWanted = expected([[124, 92, 219], [212, 168, 83], [124, 92, 219]]);
    expect(near(light, lightWanted), `${JSON.stringify(light)} for ${JSON.stringify(lightWanted)}`).toBe(true);
    await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'dark'));
    const dark = await middles();
    const darkWanted = expected([[155, 126, 240], [212, 168, 83], [155, 126, 240]]);
    expect(near(dark, darkWanted), `${JSON.stringify(dark)} for ${JSON.stringify(darkWanted)}`).toBe(true);
    await page.close();
  });
});
