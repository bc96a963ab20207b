// The application's mark: a fountain-pen nib pointing up, its slit cut out by
// a mask. Each drawing needs its own mask id while both are in the document.

const kNibPath =
  'M 256,40.0 C 230,110 165,170 140,195 L 140,245 C 140,265 155,280 175,285 L 175,295 C 175,325 210,350 256,350 C 302,350 337,325 337,295 L 337,285 C 357,280 372,265 372,245 L 372,195 C 347,170 282,110 256,40.0 Z m 0,140 a 30,30 0 0 1 30,30 30,30 0 0 1 -30,30 30,30 0 0 1 -30,-30 30,30 0 0 1 30,-30 z';

export function NibMark({ size, maskId }: { size: number; maskId: string }) {
  return (
    <svg width={size} height={size} viewBox="0 0 512 512" aria-hidden="true" style={{ display: 'block' }}>
      <defs>
        <mask id={maskId}>
          <rect x="0" y="0" width="512" height="512" fill="white" />
          <rect x="252.59" y="70.53" width="6.81" height="114.77" fill="black" />
        </mask>
      </defs>
      <path d={kNibPath} fill="var(--accent)" mask={`url(#${maskId})`} />
    </svg>
  );
}
