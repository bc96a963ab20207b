// Types the taglines letter by letter, rests, fades, and moves on to the next,
// forever. One chained timer is pending at a time, plus the 520 ms cursor blink
// while typing; both stop when the index changes or the screen goes away.
import { useEffect, useState } from 'react';

export const kTypeIntervalMs = 38;
export const kRestMs = 3200;
export const kFadeMs = 500;
export const kCursorBlinkMs = 520;

export type TaglinePhase = 'typing' | 'resting' | 'fading';

export interface TaglineAnimation {
  taglineIndex: number;
  typedText: string;
  phase: TaglinePhase;
  cursorVisible: boolean;
}

export function useTaglineAnimation(texts: readonly string[]): TaglineAnimation {
  const [taglineIndex, setTaglineIndex] = useState(0);
  const [typedText, setTypedText] = useState('');
  const [phase, setPhase] = useState<TaglinePhase>('typing');
  const [cursorVisible, setCursorVisible] = useState(true);

  useEffect(() => {
    // Characters, not UTF-16 units, so no letter is ever shown half-typed.
    const characters = Array.from(texts[taglineIndex]);
    let shown = 0;
    let timer: ReturnType<typeof setTimeout>;
    setTypedText('');
    setPhase('typing');
    setCursorVisible(true);

    const typeNext = () => {
      shown += 1;
      setTypedText(characters.slice(0, shown).join(''));
      if (shown < characters.length) {
        timer = setTimeout(typeNext, kTypeIntervalMs);
        return;
      }
      setPhase('resting');
      timer = setTimeout(() => {
        setPhase('fading');
        timer = setTimeout(() => setTaglineIndex((index) => (index + 1) % texts.length), kFadeMs);
      }, kRestMs);
    };
    timer = setTimeout(typeNext, kTypeIntervalMs);
    return () => clearTimeout(timer);
  }, [taglineIndex, texts]);

  useEffect(() => {
    if (phase !== 'typing') {
      setCursorVisible(false);
      return;
    }
    const blink = setInterval(() => setCursorVisible((visible) => !visible), kCursorBlinkMs);
    return () => clearInterval(blink);
  }, [phase]);

  return { taglineIndex, typedText, phase, cursorVisible };
}
