// Where a typewriter stands at a given moment: texts typed one character at a
// time, each resting once typed, fading, and giving way to the next, forever
// in the order given. A pure function of the time since the first text began,
// so the screen can show it at a few samples a second rather than at every
// character.

export interface TypewriterTiming {
  typeIntervalMs: number;
  restMs: number;
  fadeMs: number;
  cursorBlinkMs: number;
}

export type TypewriterPhase = 'typing' | 'resting' | 'fading';

interface TypewriterState {
  /** The index in the texts of the text on show. */
  textIndex: number;
  /** How many texts began before this one (grows without wrapping). */
  textsBegun: number;
  /** Characters of the text typed so far. */
  typedCount: number;
  phase: TypewriterPhase;
  cursorVisible: boolean;
  /** Milliseconds into the fade, 0 outside it. */
  fadeElapsedMs: number;
}

// Typing lasts one interval per character; an empty text takes one interval
// to find there is nothing to type.
const typingMs = (length: number, timing: TypewriterTiming) => Math.max(1, length) * timing.typeIntervalMs;
const textMs = (length: number, timing: TypewriterTiming) => typingMs(length, timing) + timing.restMs + timing.fadeMs;

/**
 * The state `elapsedMs` after the first text began. `lengths` are the texts'
 * lengths in characters (not UTF-16 units).
 */
export function typewriterAt(lengths: readonly number[], timing: TypewriterTiming, elapsedMs: number): TypewriterState {
  const count = Math.max(1, lengths.length);
  const lengthOf = (index: number) => lengths[index] ?? 0;
  let cycleMs = 0;
  for (let index = 0; index < count; ++index) cycleMs += textMs(lengthOf(index), timing);
  const cycles = Math.floor(Math.max(0, elapsedMs) / cycleMs);
  let within = Math.max(0, elapsedMs) - cycles * cycleMs;
  let textIndex = 0;
  while (within >= textMs(lengthOf(textIndex), timing)) {
    within -= textMs(lengthOf(textIndex), timing);
    textIndex += 1;
  }
  const length = lengthOf(textIndex);
  const typing = typingMs(length, timing);
  const base = { textIndex, textsBegun: cycles * count + textIndex };
  if (within < typing) {
    return {
      ...base,
      typedCount: Math.min(length, Math.floor(within / timing.typeIntervalMs)),
      phase: 'typing',
      cursorVisible: Math.floor(within / timing.cursorBlinkMs) % 2 === 0,
      fadeElapsedMs: 0,
    };
  }
  const resting = within < typing + timing.restMs;
  return {
    ...base,
    typedCount: length,
    phase: resting ? 'resting' : 'fading',
    cursorVisible: false,
    fadeElapsedMs: resting ? 0 : within - typing - timing.restMs,
  };
}
