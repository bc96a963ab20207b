// Three slowly drifting soft circles behind every screen. Two take the accent
// token and so follow the theme; the gold one stays gold.
//
// The window must cost next to nothing while the writer does nothing, and
// without a graphics processor every change to a circle repaints its whole
// square. So the circles are soft gradients rather than blurred discs, and
// a circle is moved only once its drift has carried its edge a fifth of its
// blur radius: at these opacities that changes no pixel by more than about
// two levels of brightness in 255, where following the drift frame by frame
// would repaint the squares sixty times a second for changes nobody sees.
// One circle moves at a time, about once a second in all.
import { useEffect, useRef, type CSSProperties } from 'react';
import { circleToMove, driftAt, placementTransform, type Drift } from './drift';
import { fringeWidth, softCircleGradient } from './softCircle';

/** How often the drift is checked. */
export const kDriftCheckMs = 250;
const kStepInBlurRadii = 0.2;

interface Circle {
  /** Where the circle's own box stands, each side as a CSS length. */
  top?: string;
  bottom?: string;
  left?: string;
  right?: string;
  diameter: number;
  colour: string;
  opacity: number;
  blurPx: number;
  drift: Drift;
}

export const kCircles: Circle[] = [
  {
    top: '-15%',
    left: '-10%',
    diameter: 600,
    colour: 'var(--accent)',
    opacity: 0.13,
    blurPx: 90,
    drift: {
      durationMs: 28_000,
      frames: [
        { at: 0, x: 0, y: 0, scale: 1 },
        { at: 0.5, x: 40, y: 55, scale: 1.08 },
        { at: 1, x: -20, y: 30, scale: 0.95 },
      ],
    },
  },
  {
    bottom: '-20%',
    right: '-10%',
    diameter: 560,
    colour: '#d4a853',
    opacity: 0.11,
    blurPx: 100,
    drift: {
      durationMs: 34_000,
      frames: [
        { at: 0, x: 0, y: 0, scale: 1 },
        { at: 0.5, x: -50, y: -35, scale: 1.05 },
        { at: 1, x: 25, y: -55, scale: 1.1 },
      ],
    },
  },
  {
    top: '20%',
    right: '-15%',
    diameter: 420,
    colour: 'var(--accent)',
    opacity: 0.09,
    blurPx: 80,
    drift: {
      durationMs: 22_000,
      frames: [
        { at: 0, x: 0, y: 0, scale: 1 },
        { at: 0.5, x: 35, y: -40, scale: 0.92 },
        { at: 1, x: -30, y: 45, scale: 1.06 },
      ],
    },
  },
];

const layerStyle: CSSProperties = {
  position: 'fixed',
  inset: 0,
  zIndex: 0,
  pointerEvents: 'none',
  overflow: 'hidden',
};

// The painted square is the circle's box grown by the fringe on every side,
// so its centre, and the centre of the drift's scaling, stay where they were.
function circleStyle(circle: Circle): CSSProperties {
  const fringe = fringeWidth(circle.blurPx);
  const grown = (side: string | undefined) => (side === undefined ? undefined : `calc(${side} - ${fringe}px)`);
  const size = circle.diameter + 2 * fringe;
  return {
    position: 'absolute',
    top: grown(circle.top),
    bottom: grown(circle.bottom),
    left: grown(circle.left),
    right: grown(circle.right),
    width: size,
    height: size,
    background: softCircleGradient(circle.colour, circle.diameter, circle.blurPx, circle.opacity),
  };
}

const circleStyles = kCircles.map(circleStyle);

export function AnimatedBackground() {
  const circleRefs = useRef<(HTMLDivElement | null)[]>([]);

  useEffect(() => {
    const startedAt = performance.now();
    const shown = kCircles.map((circle) => driftAt(circle.drift, 0));
    const check = () => {
      const elapsedMs = performance.now() - startedAt;
      const moving = kCircles.map((circle, index) => ({
        shown: shown[index],
        due: driftAt(circle.drift, elapsedMs),
        reachPx: circle.diameter / 2 + circle.blurPx,
        stepPx: kStepInBlurRadii * circle.blurPx,
      }));
      const index = circleToMove(moving);
      const element = index < 0 ? null : circleRefs.current[index];
      if (!element) return;
      shown[index] = moving[index].due;
      element.style.transform = placementTransform(shown[index]);
    };
    const timer = window.setInterval(check, kDriftCheckMs);
    return () => window.clearInterval(timer);
  }, []);

  return (
    <div style={layerStyle} data-testid="animated-background">
      {circleStyles.map((style, index) => (
        <div
          key={index}
          ref={(element) => {
            circleRefs.current[index] = element;
          }}
          style={style}
        />
      ))}
    </div>
  );
}
