// Three slowly drifting soft circles behind every screen. Two take the accent
// token and so follow the theme; the gold one stays gold.
//
// The window must cost next to nothing while the writer does nothing, and
// without a graphics processor every change to a circle repaints its whole
// square. So each circle is drawn once, as pixels, rather than blurred by a
// filter, and a circle is moved only once its drift has carried its edge a
// fifth of its blur radius: at these opacities that changes no pixel by more
// than about two levels of brightness in 255, where following the drift frame
// by frame would repaint the squares sixty times a second for changes nobody
// sees. One circle moves at a time, about once a second in all.
//
// The pixels are dithered (see softCircle), so the wide faint edges show no
// rings; they are drawn at half the screen's resolution, which the soft
// edges do not show, at a quarter of the memory.
import { useEffect, useRef, type CSSProperties } from 'react';
import { isBackgroundHeldStill } from '../components/useStillBackground';
import { circleToMove, driftAt, placementTransform, type Drift } from './drift';
import { fringeWidth, parseHexColour, seededRandom, softCirclePixels, softCircleSide } from './softCircle';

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
  const side = softCircleSide(circle);
  return {
    position: 'absolute',
    top: grown(circle.top),
    bottom: grown(circle.bottom),
    left: grown(circle.left),
    right: grown(circle.right),
    width: side,
    height: side,
  };
}

const circleStyles = kCircles.map(circleStyle);

/** Canvas pixels a side: half the screen's pixels under the circle's square. */
const canvasSize = (circle: Circle) => Math.ceil((softCircleSide(circle) * Math.max(1, window.devicePixelRatio || 1)) / 2);

// A colour given as var(--token) is the token's value in the theme in force
// (the light theme's accent should the token not read as a colour).
function colourOf(circle: Circle): [number, number, number] {
  const token = /^var\((--[\w-]+)\)$/.exec(circle.colour);
  const text = token ? getComputedStyle(document.documentElement).getPropertyValue(token[1]) : circle.colour;
  return parseHexColour(text) ?? [104, 73, 201];
}

function paint(canvas: HTMLCanvasElement, circle: Circle, index: number, rgb: [number, number, number]) {
  const context = canvas.getContext('2d');
  if (!context) return;
  const pixels = softCirclePixels(circle, rgb, canvas.width, seededRandom(index + 1));
  context.putImageData(new ImageData(pixels, canvas.width, canvas.height), 0, 0);
}

export function AnimatedBackground() {
  const circleRefs = useRef<(HTMLCanvasElement | null)[]>([]);

  // Drawn at mount, and again for each circle whose colour a theme change moved.
  useEffect(() => {
    const painted: string[] = [];
    const paintAll = () =>
      kCircles.forEach((circle, index) => {
        const canvas = circleRefs.current[index];
        const rgb = colourOf(circle);
        if (!canvas || painted[index] === rgb.join()) return;
        painted[index] = rgb.join();
        paint(canvas, circle, index, rgb);
      });
    paintAll();
    const themes = new MutationObserver(paintAll);
    themes.observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
    return () => themes.disconnect();
  }, []);

  useEffect(() => {
    const startedAt = performance.now();
    const shown = kCircles.map((circle) => driftAt(circle.drift, 0));
    const check = () => {
      if (isBackgroundHeldStill()) return;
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
      {kCircles.map((circle, index) => (
        <canvas
          key={index}
          data-circle=""
          width={canvasSize(circle)}
          height={canvasSize(circle)}
          ref={(element) => {
            circleRefs.current[index] = element;
          }}
          style={circleStyles[index]}
        />
      ))}
    </div>
  );
}
