// The background's soft circles are pixels drawn once, standing in for
// blurred discs. In Debian's Chromium each circle's square, drawn as the
// background draws it (dithered, at half the screen's resolution), is shown
// beside the disc it stands for (its colour, opacity and blur applied by the
// browser's own blur filter) on the page colour of each theme. As drawn
// they must match within a few levels of 255 (the dither's grain), and on
// average within a fraction of one; at full strength, where a wrong softness
// shows, within nine (the browser's blur is itself only close to a Gaussian).
import { existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { kCircles } from '../src/shell/AnimatedBackground';
import { fringeWidth, parseHexColour, seededRandom, softCirclePixels, softCircleSide } from '../src/shell/softCircle';
import { kOutputRoot } from './buildForBrowser';
import { kChromium, launchChromium } from './guardedPage';

const kScreenshots = join(kOutputRoot, 'screenshots');

// The page and accent colours of the two themes (the stylesheet's tokens).
const kThemes = [
  { name: 'light', page: '#f5f3ef', accent: '#6849c9' },
  { name: 'dark', page: '#1c1a17', accent: '#a993f5' },
];

interface Difference {
  largest: number;
  mean: number;
}

// Both squares of one circle, side by side, each with room for the whole
// blur; the drawn one is a canvas that the test fills.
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
  const drawn = [
    `left: ${margin - fringe}px`,
    `top: ${margin - fringe}px`,
    `width: ${softCircleSide(circle)}px`,
    `height: ${softCircleSide(circle)}px`,
  ].join('; ');
  return `<!doctype html><html><head><style>
    :root { --accent: ${theme.accent}; }
    body { margin: 0; background: ${theme.page}; display: flex; }
    .frame { position: relative; width: ${side}px; height: ${side}px; overflow: hidden; flex: none; }
    .frame > * { position: absolute; }
  </style></head><body>
    <div class="frame" id="blurred"><div style="${reference}"></div></div>
    <div class="frame" id="soft"><canvas style="${drawn}"></canvas></div>
  </body></html>`;
}

// Fills the page's canvas with the circle's pixels as the background draws them.
async function drawCircle(page: Page, circle: (typeof kCircles)[number], theme: (typeof kThemes)[number], opacity: number, seed: number) {
  const size = Math.ceil(softCircleSide(circle) / 2);
  const colour = circle.colour.startsWith('var(') ? theme.accent : circle.colour;
  const pixels = softCirclePixels({ ...circle, opacity }, parseHexColour(colour)!, size, seededRandom(seed));
  await page.evaluate(
    ([base64, size]) => {
      const canvas = document.querySelector('canvas')!;
      canvas.width = size;
      canvas.height = size;
      const bytes = Uint8ClampedArray.from(atob(base64), (letter) => letter.charCodeAt(0));
      canvas.getContext('2d')!.putImageData(new ImageData(bytes, size, size), 0, 0);
    },
    [Buffer.from(pixels).toString('base64'), size] as const,
  );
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
      { theme, circle, number: index + 1, strength: 'as drawn', opacity: circle.opacity, largest: 5, mean: 0.6 },
      { theme, circle, number: index + 1, strength: 'at full strength', opacity: 1, largest: 9, mean: 1.2 },
    ]),
  );
  it.each(cases)(
    'circle $number reads like its blurred disc in the $theme.name theme, $strength',
    async ({ theme, circle, number, opacity, ...limits }) => {
      const page = await browser.newPage({ viewport: { width: 2 * (circle.diameter + 700), height: circle.diameter + 700 } });
      await page.setContent(comparisonPage(circle, theme, opacity));
      await drawCircle(page, circle, theme, opacity, number);
      const blurred = await page.locator('#blurred').screenshot();
      const soft = await page.locator('#soft').screenshot();
      if (opacity === circle.opacity) await page.screenshot({ path: join(kScreenshots, `soft-circle-${number}-${theme.name}.png`) });
      const { largest, mean } = await difference(page, blurred, soft);
      expect(largest).toBeLessThanOrEqual(limits.largest);
      expect(mean).toBeLessThan(limits.mean);
      await page.close();
    },
  );
});
