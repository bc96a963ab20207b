import { describe, expect, it } from 'vitest';
import { easeInOut } from '../components/easing';
import { circleToMove, driftAt, type Drift, type Placement } from './drift';

// blob1 of the background: 28 s, frames at 0, 50 % and 100 %.
const blob1: Drift = {
  durationMs: 28_000,
  frames: [
    { at: 0, x: 0, y: 0, scale: 1 },
    { at: 0.5, x: 40, y: 55, scale: 1.08 },
    { at: 1, x: -20, y: 30, scale: 0.95 },
  ],
};

const expectPlacement = (actual: Placement, expected: Placement) => {
  expect(actual.x).toBeCloseTo(expected.x, 2);
  expect(actual.y).toBeCloseTo(expected.y, 2);
  expect(actual.scale).toBeCloseTo(expected.scale, 4);
};

describe('easeInOut', () => {
  // Values of cubic-bezier(0.42, 0, 0.58, 1), found by dense sampling of the curve.
  it.each([
    [0, 0],
    [0.1, 0.0197],
    [0.25, 0.1292],
    [0.5, 0.5],
    [0.75, 0.8708],
    [1, 1],
  ])('at %f is %f, as CSS ease-in-out', (progress, eased) => {
    expect(easeInOut(progress)).toBeCloseTo(eased, 3);
  });
});

describe('driftAt', () => {
  it.each([
    ['starts at the first frame', 0, { x: 0, y: 0, scale: 1 }],
    ['reaches the middle frame half way', 14_000, { x: 40, y: 55, scale: 1.08 }],
    ['is half way between frames at a quarter (ease-in-out is symmetric)', 7_000, { x: 20, y: 27.5, scale: 1.04 }],
    ['eases out of a frame slowly', 1_400, { x: 40 * 0.0197, y: 55 * 0.0197, scale: 1 + 0.08 * 0.0197 }],
    ['nears the last frame at the end of a cycle', 27_999.999, { x: -20, y: 30, scale: 0.95 }],
    ['starts the next cycle again at the first frame', 28_000, { x: 0, y: 0, scale: 1 }],
    ['repeats forever', 3 * 28_000 + 14_000, { x: 40, y: 55, scale: 1.08 }],
  ])('%s', (_name, elapsedMs, expected) => {
    expectPlacement(driftAt(blob1, elapsedMs), expected);
  });
});

describe('circleToMove', () => {
  const still: Placement = { x: 0, y: 0, scale: 1 };
  const circle = (due: Placement) => ({ shown: still, due, reachPx: 400, stepPx: 10 });

  it.each([
    ['none when no circle has drifted its step', [circle({ x: 6, y: 0, scale: 1 }), circle(still)], -1],
    ['a circle that has drifted exactly its step', [circle(still), circle({ x: 6, y: 8, scale: 1 })], 1],
    // 0.02 of scale moves the edge 400 px out by 8 px, with 3 px of translation: 11 px.
    ['a circle whose growth moves its edge far enough', [circle({ x: 3, y: 0, scale: 1.02 }), circle(still)], 0],
    ['the one farthest past its step when several are', [circle({ x: 12, y: 0, scale: 1 }), circle({ x: 0, y: -30, scale: 1 })], 1],
  ])('%s', (_name, circles, expected) => {
    expect(circleToMove(circles)).toBe(expected);
  });

  it('weighs each circle against its own step', () => {
    const fine = { shown: still, due: { x: 15, y: 0, scale: 1 }, reachPx: 300, stepPx: 5 };
    const coarse = { shown: still, due: { x: 25, y: 0, scale: 1 }, reachPx: 300, stepPx: 20 };
    expect(circleToMove([coarse, fine])).toBe(1);
  });
});
