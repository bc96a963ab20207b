// Types texts one character at a time, rests, fades, and moves on to the next,
// forever, in the order given. One chained timer is pending at a time, plus
// the cursor blink while typing; both stop when the text changes or the
// component goes away. Used by the sign-in taglines and the analysis tips.
import { useEffect, useState } from 'react';

export interface TypewriterTiming {
  typeIntervalMs: number;
  restMs: number;
  fadeMs: number;
  cursorBlinkMs: number;
}

export type TypewriterPhase = 'typing' | 'resting' | 'fading';

export interface Typewriter {
  /** The index in `texts` of the text on show. */
  textIndex: number;
  typedText: string;
  phase: TypewriterPhase;
  cursorVisible: boolean;
}

export function useTypewriter(texts: readonly string[], timing: TypewriterTiming): Typewriter {
  const [textsBegun, setTextsBegun] = useState(0);
  const [typedText, setTypedText] = useState('');
  const [phase, setPhase] = useState<TypewriterPhase>('typing');
  const [cursorVisible, setCursorVisible] = useState(true);
  const textIndex = texts.length === 0 ? 0 : textsBegun % texts.length;
  const { typeIntervalMs, restMs, fadeMs, cursorBlinkMs } = timing;

  useEffect(() => {
    // Characters, not UTF-16 units, so no letter is ever shown half-typed.
    const characters = Array.from(texts[textIndex] ?? '');
    let shown = 0;
    let timer: ReturnType<typeof setTimeout>;
    setTypedText('');
    setPhase('typing');
    setCursorVisible(true);

    const typeNext = () => {
      shown += 1;
      setTypedText(characters.slice(0, shown).join(''));
      if (shown < characters.length) {
        timer = setTimeout(typeNext, typeIntervalMs);
        return;
      }
      setPhase('resting');
      timer = setTimeout(() => {
        setPhase('fading');
        timer = setTimeout(() => setTextsBegun((begun) => begun + 1), fadeMs);
      }, restMs);
    };
    timer = setTimeout(typeNext, typeIntervalMs);
    return () => clearTimeout(timer);
    // A new text begins whenever one more has been begun, even when the
    // index wraps to the same text.
  }, [textsBegun, textIndex, texts, typeIntervalMs, restMs, fadeMs]);

  useEffect(() => {
    if (phase !== 'typing') {
      setCursorVisible(false);
      return;
    }
    const blink = setInterval(() => setCursorVisible((visible) => !visible), cursorBlinkMs);
    return () => clearInterval(blink);
  }, [phase, cursorBlinkMs]);

  return { textIndex, typedText, phase, cursorVisible };
}
