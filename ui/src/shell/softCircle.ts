// A filled circle seen through a Gaussian blur, drawn as pixels once rather
// than blurred by a filter on every frame it moves.
//
// A soft edge this wide and this faint, drawn in 8 bits a channel, steps by
// one level every few dozen pixels, and the steps read as rings. So each
// pixel's alpha is dithered: a little noise is added before it is rounded,
// which keeps the average of every small patch on the true curve and leaves
// no edge for the eye to follow.

/** How far past the circle's edge the soft fringe is painted, in blur radii. */
const kFringeSigmas = 2.5;

const kIntegrationSteps = 256;
/** The dither's reach, in alpha levels of 255 (triangular noise). */
const kDitherLevels = 4;

// Abramowitz and Stegun 7.1.26: erf to within 1.5e-7.
function erf(x: number): number {
  const sign = Math.sign(x);
  const t = 1 / (1 + 0.3275911 * Math.abs(x));
  const poly = t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + t * 1.061405429))));
  return sign * (1 - poly * Math.exp(-x * x));
}

/**
 * The coverage (0 to 1) at `distance` from the centre of a disc of `radius`
 * blurred with a Gaussian of standard deviation `sigma`, as the blur filter
 * defines it: the disc cut into vertical strips, each strip blurred exactly
 * along its length (erf) and the strips summed across (midpoint rule).
 */
export function blurredDiscCoverage(radius: number, sigma: number, distance: number): number {
  if (sigma <= 0) return distance <= radius ? 1 : 0;
  const width = (2 * radius) / kIntegrationSteps;
  let sum = 0;
  for (let step = 0; step < kIntegrationSteps; ++step) {
    const x = -radius + (step + 0.5) * width;
    const halfChord = Math.sqrt(radius * radius - x * x);
    const across = Math.exp(-((x - distance) ** 2) / (2 * sigma * sigma)) / (sigma * Math.sqrt(2 * Math.PI));
    sum += across * erf(halfChord / (sigma * Math.SQRT2)) * width;
  }
  return sum;
}

/** The square a soft circle paints: the circle's box grown by its fringe on every side. */
export function fringeWidth(sigma: number): number {
  return kFringeSigmas * sigma;
}

interface SoftCircle {
  diameter: number;
  blurPx: number;
  opacity: number;
}

/** The side of the painted square, in CSS pixels. */
export const softCircleSide = (circle: SoftCircle) => circle.diameter + 2 * fringeWidth(circle.blurPx);

// mulberry32: the same grain at every start.
export function seededRandom(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let mixed = state;
    mixed = Math.imul(mixed ^ (mixed >>> 15), mixed | 1);
    mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), mixed | 61);
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 4294967296;
  };
}

/**
 * The square of a soft circle as RGBA pixels (not premultiplied), `size`
 * pixels a side: `rgb` at `opacity` times the blurred disc's coverage, each
 * alpha dithered before it is rounded.
 */
export function softCirclePixels(
  circle: SoftCircle,
  rgb: readonly [number, number, number],
  size: number,
  random: () => number,
): Uint8ClampedArray<ArrayBuffer> {
  const cssPerPixel = softCircleSide(circle) / size;
  const radius = circle.diameter / 2;
  // Coverage by distance from the centre, a pixel apart, read in between.
  const reach = Math.ceil((size / 2) * Math.SQRT2) + 2;
  const alphaByDistance = new Float64Array(reach + 1);
  for (let distance = 0; distance <= reach; ++distance) {
    alphaByDistance[distance] = blurredDiscCoverage(radius, circle.blurPx, distance * cssPerPixel) * circle.opacity * 255;
  }
  const pixels = new Uint8ClampedArray(size * size * 4);
  const centre = size / 2;
  for (let row = 0; row < size; ++row) {
    for (let column = 0; column < size; ++column) {
      const distance = Math.hypot(column + 0.5 - centre, row + 0.5 - centre);
      const whole = Math.min(reach - 1, Math.floor(distance));
      const fraction = Math.min(1, distance - whole);
      const alpha = alphaByDistance[whole] * (1 - fraction) + alphaByDistance[whole + 1] * fraction;
      // Never more noise than alpha, so the faint rim gains no haze from
      // noise cut off at 0, and the square's edge stays invisible.
      const noise = (random() + random() - 1) * Math.min(kDitherLevels, alpha);
      const offset = (row * size + column) * 4;
      pixels[offset] = rgb[0];
      pixels[offset + 1] = rgb[1];
      pixels[offset + 2] = rgb[2];
      // Clamped to 0 to 255 and rounded by the array itself.
      pixels[offset + 3] = alpha + noise;
    }
  }
  return pixels;
}

/** "#7c5cdb" or "#7c5" as red, green and blue, or null. */
export function parseHexColour(text: string): [number, number, number] | null {
  const hex = text.trim().replace(/^#/, '');
  const full = hex.length === 3 ? [...hex].map((digit) => digit + digit).join('') : hex;
  if (!/^[0-9a-f]{6}$/i.test(full)) return null;
  return [0, 2, 4].map((at) => parseInt(full.slice(at, at + 2), 16)) as [number, number, number];
}
