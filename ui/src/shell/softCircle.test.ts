import { describe, expect, it } from 'vitest';
import { blurredDiscCoverage, parseHexColour, seededRandom, softCirclePixels, softCircleSide } from './softCircle';

const gold = { diameter: 560, blurPx: 100, opacity: 0.11 };
const rgb = [212, 168, 83] as const;
const page = [245, 243, 239];
const size = 265;

// The circle laid over the light page, the way an 8-bit blend rounds it;
// for each channel, the largest gap between the average of a one-pixel ring
// and the true blurred disc, in levels of 255.
function largestRingError(pixels: Uint8ClampedArray): number {
  const cssPerPixel = softCircleSide(gold) / size;
  const sums = new Map<number, { sum: number[]; count: number }>();
  for (let row = 0; row < size; ++row) {
    for (let column = 0; column < size; ++column) {
      const ring = Math.round(Math.hypot(column + 0.5 - size / 2, row + 0.5 - size / 2));
      const offset = (row * size + column) * 4;
      const alpha = pixels[offset + 3];
      const entry = sums.get(ring) ?? { sum: [0, 0, 0], count: 0 };
      page.forEach((under, channel) => {
        entry.sum[channel] += Math.round((rgb[channel] * alpha + under * (255 - alpha)) / 255);
      });
      entry.count += 1;
      sums.set(ring, entry);
    }
  }
  let largest = 0;
  for (const [ring, { sum, count }] of sums) {
    // Rings wide enough for an average to mean something, where the circle
    // shows at least two levels of alpha (beyond, a blend rounds a level or
    // two of alpha alike, dithered or not).
    const coverage = blurredDiscCoverage(gold.diameter / 2, gold.blurPx, ring * cssPerPixel) * gold.opacity;
    if (count < 300 || coverage * 255 < 2) continue;
    page.forEach((under, channel) => {
      const truth = under + coverage * (rgb[channel] - under);
      largest = Math.max(largest, Math.abs(sum[channel] / count - truth));
    });
  }
  return largest;
}

describe('softCirclePixels', () => {
  it('dithers the edge: every ring averages to the true curve, where plain rounding steps', () => {
    const dithered = softCirclePixels(gold, rgb, size, seededRandom(1));
    const rounded = softCirclePixels(gold, rgb, size, () => 0.5);
    expect(largestRingError(rounded)).toBeGreaterThan(0.45);
    expect(largestRingError(dithered)).toBeLessThan(0.25);
  });

  it('keeps the square transparent at its corners and the noise within a few levels', () => {
    const pixels = softCirclePixels(gold, rgb, size, seededRandom(1));
    expect(pixels[3]).toBe(0);
    expect(pixels[pixels.length - 1]).toBe(0);
    const centre = Math.floor(size / 2);
    const expected = blurredDiscCoverage(gold.diameter / 2, gold.blurPx, 0) * gold.opacity * 255;
    for (let column = centre - 10; column <= centre + 10; ++column) {
      expect(Math.abs(pixels[(centre * size + column) * 4 + 3] - expected)).toBeLessThanOrEqual(4.5);
    }
  });
});

describe('parseHexColour', () => {
  it.each([
    ['#7c5cdb', [124, 92, 219]],
    [' #9b7ef0', [155, 126, 240]],
    ['#fff', [255, 255, 255]],
    ['rgb(1, 2, 3)', null],
  ])('%s', (text, expected) => {
    expect(parseHexColour(text)).toStrictEqual(expected);
  });
});
