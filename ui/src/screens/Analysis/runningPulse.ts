// The progress view's star: full opacity at scale 1 at the start and end of
// each 2.4 s cycle, opacity 0.4 at scale 0.85 half way, eased in and out.
import { easeInOut } from '../../components/easing';

const kPulseCycleMs = 2_400;

export interface Pulse {
  opacity: number;
  scale: number;
}

export function pulseAt(elapsedMs: number): Pulse {
  const offset = (((elapsedMs % kPulseCycleMs) + kPulseCycleMs) % kPulseCycleMs) / kPulseCycleMs;
  // Towards the middle frame in the first half, back from it in the second.
  const depth = offset < 0.5 ? easeInOut(offset * 2) : 1 - easeInOut((offset - 0.5) * 2);
  return { opacity: Math.round((1 - 0.6 * depth) * 100) / 100, scale: Math.round((1 - 0.15 * depth) * 1000) / 1000 };
}
