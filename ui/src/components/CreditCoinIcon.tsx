// The credit coin drawn beside credit numbers (the analysis type choice and
// the settings screen): a gold disc on a 24 × 24 grid with the letter C.
export function CreditCoinIcon({ size = 16 }: { size?: number }) {
  return (
    <svg width={size} height={size} viewBox="0 0 24 24" aria-hidden="true" focusable="false">
      <circle cx="12" cy="12" r="11" fill="#C8861A" />
      <circle cx="12" cy="12" r="11" fill="none" stroke="#8C5210" strokeWidth="1.8" />
      <circle cx="12" cy="12" r="8" fill="none" stroke="#8C5210" strokeWidth="0.8" opacity="0.6" />
      <circle cx="7" cy="9" r="2" fill="#8C5210" opacity="0.25" />
      <circle cx="17" cy="15" r="1.5" fill="#8C5210" opacity="0.2" />
      <ellipse cx="8.5" cy="7.5" rx="2" ry="1" fill="#ffffff" opacity="0.15" transform="rotate(-30 8.5 7.5)" />
      <text
        x="12"
        y="16.5"
        textAnchor="middle"
        fontFamily="Georgia, serif"
        fontSize="10"
        fontWeight="bold"
        fill="#8C5210"
        opacity="0.9"
      >
        C
      </text>
    </svg>
  );
}
