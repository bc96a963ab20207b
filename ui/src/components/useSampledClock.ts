// Motion shown at a few samples a second: `derive` turns the time since mount
// into what the screen shows, read every `sampleMs` from one interval, and
// the component draws again only when that changes. Each drawing of a
// changed screen costs the window a repaint, so a steady look at a few
// samples a second costs a fraction of following every frame or character.
import { useEffect, useRef, useState } from 'react';

export function useSampledClock<Shown>(
  sampleMs: number,
  derive: (elapsedMs: number) => Shown,
  same: (left: Shown, right: Shown) => boolean,
): Shown {
  const [shown, setShown] = useState(() => derive(0));
  const latest = useRef({ derive, same });
  latest.current = { derive, same };

  useEffect(() => {
    const startedAt = performance.now();
    const sample = () => {
      const next = latest.current.derive(performance.now() - startedAt);
      setShown((previous) => (latest.current.same(previous, next) ? previous : next));
    };
    const timer = setInterval(sample, sampleMs);
    return () => clearInterval(timer);
  }, [sampleMs]);

  return shown;
}
