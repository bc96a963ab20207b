// The "Saved" note after a preference was stored. Each save starts its own
// 1,800 ms timer, so after two quick saves the note goes with the first timer.
import { useCallback, useEffect, useRef, useState } from 'react';

const kSavedNoteMs = 1_800;

export function useSavedNote(): { isShown: boolean; show(): void } {
  const [isShown, setIsShown] = useState(false);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());

  useEffect(() => {
    const pending = timers.current;
    return () => pending.forEach(clearTimeout);
  }, []);

  const show = useCallback(() => {
    setIsShown(true);
    const timer = setTimeout(() => {
      timers.current.delete(timer);
      setIsShown(false);
    }, kSavedNoteMs);
    timers.current.add(timer);
  }, []);

  return { isShown, show };
}
