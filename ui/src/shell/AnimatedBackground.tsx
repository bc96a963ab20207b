// Three slowly drifting blurred circles behind every screen. Two take the
// accent token and so follow the theme; the gold one stays gold.
import type { CSSProperties } from 'react';

const kKeyframes = `
@keyframes blob1 {
  0% { transform: translate(0px, 0px) scale(1); }
  50% { transform: translate(40px, 55px) scale(1.08); }
  100% { transform: translate(-20px, 30px) scale(0.95); }
}
@keyframes blob2 {
  0% { transform: translate(0px, 0px) scale(1); }
  50% { transform: translate(-50px, -35px) scale(1.05); }
  100% { transform: translate(25px, -55px) scale(1.1); }
}
@keyframes blob3 {
  0% { transform: translate(0px, 0px) scale(1); }
  50% { transform: translate(35px, -40px) scale(0.92); }
  100% { transform: translate(-30px, 45px) scale(1.06); }
}`;

const layerStyle: CSSProperties = {
  position: 'fixed',
  inset: 0,
  zIndex: 0,
  pointerEvents: 'none',
  overflow: 'hidden',
};

const circleBase: CSSProperties = { position: 'absolute', borderRadius: '50%' };

const circles: CSSProperties[] = [
  {
    top: '-15%',
    left: '-10%',
    width: 600,
    height: 600,
    background: 'var(--accent)',
    opacity: 0.13,
    filter: 'blur(90px)',
    animation: 'blob1 28s ease-in-out infinite',
  },
  {
    bottom: '-20%',
    right: '-10%',
    width: 560,
    height: 560,
    background: '#d4a853',
    opacity: 0.11,
    filter: 'blur(100px)',
    animation: 'blob2 34s ease-in-out infinite',
  },
  {
    top: '20%',
    right: '-15%',
    width: 420,
    height: 420,
    background: 'var(--accent)',
    opacity: 0.09,
    filter: 'blur(80px)',
    animation: 'blob3 22s ease-in-out infinite',
  },
];

export function AnimatedBackground() {
  return (
    <>
      <style>{kKeyframes}</style>
      <div style={layerStyle} data-testid="animated-background">
        {circles.map((style, index) => (
          <div key={index} style={{ ...circleBase, ...style }} />
        ))}
      </div>
    </>
  );
}
