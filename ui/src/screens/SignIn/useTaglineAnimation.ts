// Types the taglines letter by letter, rests, fades, and moves on to the next,
// forever.
import { useTypewriter, type TypewriterPhase } from '../../components/useTypewriter';

export const kTaglineTiming = { typeIntervalMs: 38, restMs: 3200, fadeMs: 500, cursorBlinkMs: 520 };

export type TaglinePhase = TypewriterPhase;

export interface TaglineAnimation {
  taglineIndex: number;
  typedText: string;
  phase: TaglinePhase;
  cursorVisible: boolean;
}

export function useTaglineAnimation(texts: readonly string[]): TaglineAnimation {
  const { textIndex, ...shown } = useTypewriter(texts, kTaglineTiming);
  return { taglineIndex: textIndex, ...shown };
}
