// CSS timing curves, for motion the interface steps through itself.

/** The curve cubic-bezier(x1, y1, x2, y2) as a function of progress 0 to 1. */
function cubicBezier(x1: number, y1: number, x2: number, y2: number): (progress: number) => number {
  const curve = (t: number, p1: number, p2: number) => 3 * (1 - t) * (1 - t) * t * p1 + 3 * (1 - t) * t * t * p2 + t * t * t;
  return (progress) => {
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    // x grows with t: solve it for t by bisection, then read y there.
    let low = 0;
    let high = 1;
    for (let round = 0; round < 30; ++round) {
      const middle = (low + high) / 2;
      if (curve(middle, x1, x2) < progress) low = middle;
      else high = middle;
    }
    return curve((low + high) / 2, y1, y2);
  };
}

export const easeInOut = cubicBezier(0.42, 0, 0.58, 1);
export const ease = cubicBezier(0.25, 0.1, 0.25, 1);
