// The pictures on the theme buttons: a sun, a crescent moon, and a half-filled
// disc for "follow the system", drawn in the current text colour.
import type { ThemeChoice } from '../../stores/preferences';

const kSunRays: [number, number, number, number][] = [
  [12, 2, 12, 5],
  [12, 19, 12, 22],
  [2, 12, 5, 12],
  [19, 12, 22, 12],
  [4.22, 4.22, 6.34, 6.34],
  [17.66, 17.66, 19.78, 19.78],
  [19.78, 4.22, 17.66, 6.34],
  [6.34, 17.66, 4.22, 19.78],
];

export function ThemeIcon({ theme, size = 22 }: { theme: ThemeChoice; size?: number }) {
  return (
    <svg width={size} height={size} viewBox="0 0 24 24" aria-hidden="true" focusable="false">
      {theme === 'light' && (
        <g fill="none" stroke="currentColor" strokeWidth={2} strokeLinecap="round">
          <circle cx={12} cy={12} r={4} />
          {kSunRays.map(([x1, y1, x2, y2]) => (
            <line key={`${x1},${y1}`} x1={x1} y1={y1} x2={x2} y2={y2} />
          ))}
        </g>
      )}
      {theme === 'dark' && (
        <path
          d="M21 12.79A9 9 0 1 1 11.21 3 7 7 0 0 0 21 12.79z"
          fill="none"
          stroke="currentColor"
          strokeWidth={2}
          strokeLinecap="round"
          strokeLinejoin="round"
        />
      )}
      {theme === 'system' && (
        <>
          <path d="M12 2a10 10 0 0 0 0 20V2z" fill="currentColor" />
          <circle cx={12} cy={12} r={10} fill="none" stroke="currentColor" strokeWidth={1.5} />
        </>
      )}
    </svg>
  );
}
