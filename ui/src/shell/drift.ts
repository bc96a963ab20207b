// The slow drift of the background circles: where a circle stands at a given
// moment of its cycle, the way a CSS animation with these keyframes and
// ease-in-out timing would place it.
import { easeInOut } from '../components/easing';

interface DriftFrame {
  /** Offset of the cycle, 0 to 1. */
  at: number;
  x: number;
  y: number;
  scale: number;
}

export type Placement = Omit<DriftFrame, 'at'>;

export interface Drift {
  frames: DriftFrame[];
  durationMs: number;
}

/**
 * The circle's frame `elapsedMs` after the drift started. Each cycle runs
 * forwards from the first frame to the last, eased between neighbouring
 * frames, and the next one starts again at the first.
 */
export function driftAt(drift: Drift, elapsedMs: number): Placement {
  const { frames, durationMs } = drift;
  const offset = (((elapsedMs % durationMs) + durationMs) % durationMs) / durationMs;
  let next = frames.findIndex((frame) => frame.at > offset);
  if (next <= 0) next = frames.length - 1;
  const from = frames[next - 1];
  const to = frames[next];
  const eased = easeInOut((offset - from.at) / (to.at - from.at));
  const mix = (start: number, end: number) => start + (end - start) * eased;
  return { x: mix(from.x, to.x), y: mix(from.y, to.y), scale: mix(from.scale, to.scale) };
}

export function placementTransform({ x, y, scale }: Placement): string {
  return `translate(${x.toFixed(2)}px, ${y.toFixed(2)}px) scale(${scale.toFixed(4)})`;
}

/**
 * How far any point within `reachPx` of a circle's centre moves between two
 * placements, at most: the translation plus the change of scale at that reach.
 */
export function largestShift(from: Placement, to: Placement, reachPx: number): number {
  return Math.hypot(to.x - from.x, to.y - from.y) + Math.abs(to.scale - from.scale) * reachPx;
}

interface MovingCircle {
  /** Where the circle was last put. */
  shown: Placement;
  /** Where its drift has got to by now. */
  due: Placement;
  reachPx: number;
  /** How far its drift must carry it before it is moved. */
  stepPx: number;
}

/**
 * The circle to move now, or -1: of those whose drift has carried them at
 * least their step since they were last put, the one farthest past it. One
 * at a time, so that each repaint covers only one circle's square.
 */
export function circleToMove(circles: MovingCircle[]): number {
  let chosen = -1;
  let farthest = 1;
  circles.forEach((circle, index) => {
    const stepsBehind = largestShift(circle.shown, circle.due, circle.reachPx) / circle.stepPx;
    if (stepsBehind >= farthest) {
      farthest = stepsBehind;
      chosen = index;
    }
  });
  return chosen;
}
