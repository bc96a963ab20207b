// Types the taglines letter by letter, rests, fades, and moves on to the next,
// forever; shown three letters to a sample, a few samples a second, so the
// screen at rest repaints seldom.
import { useTypewriter, type TypewriterPhase } from '../../components/useTypewriter';

export const kTaglineTiming = { typeIntervalMs: 38, restMs: 3200, fadeMs: 500, cursorBlinkMs: 520 };
export const kTaglineSampleMs = 3 * kTaglineTiming.typeIntervalMs;

export type TaglinePhase = TypewriterPhase;

export interface TaglineAnimation {
  taglineIndex: number;
  typedText: string;
  phase: TaglinePhase;
  cursorVisible: boolean;
  opacity: number;
}

export function useTaglineAnimation(texts: readonly string[]): TaglineAnimation {
  const { textIndex, ...shown } = useTypewriter(texts, kTaglineTiming, kTaglineSampleMs);
  return { taglineIndex: textIndex, ...shown };
}
