// Types texts one character at a time, rests, fades, and moves on to the next,
// forever, in the order given; shown at a few samples a second (`sampleMs`),
// each sample showing every character due by then, the fade in steps.
import { useMemo, type CSSProperties } from 'react';
import { ease } from './easing';
import { typewriterAt, type TypewriterPhase, type TypewriterTiming } from './typewriterModel';
import { useSampledClock } from './useSampledClock';

export type { TypewriterPhase, TypewriterTiming } from './typewriterModel';

interface Typewriter {
  /** The index in `texts` of the text on show. */
  textIndex: number;
  typedText: string;
  phase: TypewriterPhase;
  cursorVisible: boolean;
  /** 1 but while fading, then eased down towards 0. */
  opacity: number;
}

export interface TypewriterShown {
  textsBegun: number;
  textIndex: number;
  typedCount: number;
  phase: TypewriterPhase;
  cursorVisible: boolean;
  opacity: number;
}

/** What a typewriter shows `elapsedMs` after its first text began. */
export function typewriterShown(lengths: readonly number[], timing: TypewriterTiming, elapsedMs: number): TypewriterShown {
  const state = typewriterAt(lengths, timing, elapsedMs);
  const opacity = state.phase === 'fading' ? Math.round((1 - ease(state.fadeElapsedMs / timing.fadeMs)) * 100) / 100 : 1;
  return { ...state, opacity };
}

export const sameTypewriterShown = (left: TypewriterShown, right: TypewriterShown) =>
  left.textsBegun === right.textsBegun &&
  left.typedCount === right.typedCount &&
  left.phase === right.phase &&
  left.cursorVisible === right.cursorVisible &&
  left.opacity === right.opacity;

/** The texts as characters, not UTF-16 units, so no letter is ever shown half-typed. */
export function useCharacters(texts: readonly string[]) {
  const characters = useMemo(() => texts.map((text) => Array.from(text)), [texts]);
  const lengths = useMemo(() => characters.map((text) => text.length), [characters]);
  return { characters, lengths };
}

export function typewriterOf(characters: readonly string[][], shown: TypewriterShown): Typewriter {
  return {
    textIndex: shown.textIndex,
    typedText: (characters[shown.textIndex] ?? []).slice(0, shown.typedCount).join(''),
    phase: shown.phase,
    cursorVisible: shown.cursorVisible,
    opacity: shown.opacity,
  };
}

export function useTypewriter(texts: readonly string[], timing: TypewriterTiming, sampleMs: number): Typewriter {
  const { characters, lengths } = useCharacters(texts);
  const shown = useSampledClock(sampleMs, (elapsedMs) => typewriterShown(lengths, timing, elapsedMs), sameTypewriterShown);
  return typewriterOf(characters, shown);
}

// Typed text fades by an alpha in its colour, and the cursor hides by its
// visibility: an element's own opacity below 1 gives it a layer of its own,
// and inside a scrolling area the window then repaints that whole area for
// every step.

/** The typed text's style at `opacity`, in the colour token `token`; none at full opacity. */
export function fadedTextStyle(opacity: number, token: string): CSSProperties | undefined {
  return opacity >= 1 ? undefined : { color: `color-mix(in srgb, var(${token}) ${Math.round(opacity * 100)}%, transparent)` };
}

export const cursorStyle = (visible: boolean): CSSProperties => ({ visibility: visible ? 'visible' : 'hidden' });
