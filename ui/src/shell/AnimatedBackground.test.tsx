import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useStillBackground } from '../components/useStillBackground';
import { AnimatedBackground, kCircles, kDriftCheckMs } from './AnimatedBackground';
import { driftAt, largestShift, type Placement } from './drift';

const circleElements = () => [...screen.getByTestId('animated-background').querySelectorAll<HTMLElement>('[data-circle]')];

// The placement a circle's transform shows; an untouched circle stands still.
function shownPlacement(element: HTMLElement): Placement {
  const match = element.style.transform.match(/translate\(([-\d.]+)px, ([-\d.]+)px\) scale\(([-\d.]+)\)/);
  return match ? { x: Number(match[1]), y: Number(match[2]), scale: Number(match[3]) } : { x: 0, y: 0, scale: 1 };
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'performance'] });
});

afterEach(() => {
  vi.useRealTimers();
});

describe('AnimatedBackground', () => {
  it('follows each drift closely while moving one circle at a time, seldom', () => {
    render(<AnimatedBackground />);
    const elements = circleElements();
    expect(elements).toHaveLength(3);
    let moves = 0;
    // Two minutes, a few whole cycles of every circle.
    const checks = 120_000 / kDriftCheckMs;
    let previous = elements.map((element) => element.style.transform);
    for (let check = 1; check <= checks; ++check) {
      act(() => vi.advanceTimersByTime(kDriftCheckMs));
      const now = elements.map((element) => element.style.transform);
      const moved = now.filter((transform, index) => transform !== previous[index]).length;
      expect(moved).toBeLessThanOrEqual(1);
      moves += moved;
      previous = now;
      kCircles.forEach((circle, index) => {
        const due = driftAt(circle.drift, check * kDriftCheckMs);
        const lag = largestShift(shownPlacement(elements[index]), due, circle.diameter / 2 + circle.blurPx);
        // Never more than about a step behind, but at the jump back to the
        // first frame at the end of a cycle, which the next check catches up.
        const atCycleStart = (check * kDriftCheckMs) % circle.drift.durationMs < kDriftCheckMs;
        if (!atCycleStart) expect(lag).toBeLessThan(0.3 * circle.blurPx);
      });
    }
    // Far fewer repaints than frames: about one a second, all circles together.
    expect(moves).toBeGreaterThan(60);
    expect(moves).toBeLessThan(2 * 120);
  });

  it('stops drifting when it goes away', () => {
    const { unmount } = render(<AnimatedBackground />);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('a screen the writer only waits on', () => {
  function Waiting() {
    useStillBackground();
    return null;
  }

  it('holds the circles still while it is shown, and they drift on after it', () => {
    const { rerender } = render(
      <>
        <AnimatedBackground />
        <Waiting />
      </>,
    );
    const transforms = () => circleElements().map((element) => element.style.transform);
    const before = transforms();
    act(() => vi.advanceTimersByTime(20_000));
    expect(transforms()).toStrictEqual(before);
    rerender(<AnimatedBackground />);
    act(() => vi.advanceTimersByTime(20_000));
    expect(transforms()).not.toStrictEqual(before);
  });
});
