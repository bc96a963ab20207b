// A filled circle seen through a Gaussian blur, drawn as one radial gradient.
// A blur filter makes the web view re-run the blur over the whole circle on
// every frame it moves; the gradient paints the same soft disc directly, at
// the cost of an ordinary background.

/** How far past the circle's edge the soft fringe is painted, in blur radii. */
export const kFringeSigmas = 2.5;

const kStopCount = 32;
const kIntegrationSteps = 256;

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

/**
 * The background of a square of side `diameter + 2 × fringeWidth(sigma)`
 * centred on the circle: `colour` at `opacity` times the blurred disc's
 * coverage. The opacity lives in the stops rather than on the element, which
 * would make every repaint draw the square into a layer of its own first.
 * Each stop is the colour mixed with transparent, so a colour given as a
 * custom property keeps following it.
 */
export function softCircleGradient(colour: string, diameter: number, sigma: number, opacity = 1): string {
  const radius = diameter / 2;
  const outer = radius + fringeWidth(sigma);
  const stops: string[] = [];
  for (let index = 0; index < kStopCount; ++index) {
    const fraction = index / (kStopCount - 1);
    const coverage = blurredDiscCoverage(radius, sigma, fraction * outer);
    const percent = (Math.min(1, Math.max(0, coverage)) * opacity * 100).toFixed(3);
    stops.push(`color-mix(in srgb, ${colour} ${percent}%, transparent) ${(fraction * 100).toFixed(2)}%`);
  }
  return `radial-gradient(circle closest-side, ${stops.join(', ')})`;
}
