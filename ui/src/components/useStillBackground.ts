// Screens the writer only waits on hold the window's drifting background
// still: each move of a circle repaints its whole square, the largest repaint
// such a screen would make. The screen asks; the background reads it.
import { useEffect } from 'react';

let stillHolders = 0;

/** Holds the background's circles where they are while the calling screen is shown. */
export function useStillBackground() {
  useEffect(() => {
    stillHolders += 1;
    return () => {
      stillHolders -= 1;
    };
  }, []);
}

/** True while a screen shown asks for a still background. */
export function isBackgroundHeldStill(): boolean {
  return stillHolders > 0;
}
