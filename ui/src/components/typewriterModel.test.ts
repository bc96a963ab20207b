import { describe, expect, it } from 'vitest';
import { typewriterAt } from './typewriterModel';
import { typewriterShown } from './useTypewriter';

const timing = { typeIntervalMs: 32, restMs: 5_000, fadeMs: 500, cursorBlinkMs: 520 };
// Two texts of 10 and 3 characters: 320 + 5,500 ms, then 96 + 5,500 ms.
const lengths = [10, 3];

describe('typewriterAt', () => {
  it.each([
    [0, 0, 0, 'typing', true],
    [31, 0, 0, 'typing', true],
    [32, 0, 1, 'typing', true],
    [319, 0, 9, 'typing', true],
    [320, 0, 10, 'resting', false],
    [5_319, 0, 10, 'resting', false],
    [5_320, 0, 10, 'fading', false],
    [5_819, 0, 10, 'fading', false],
    [5_820, 1, 0, 'typing', true],
    [5_852, 1, 1, 'typing', true],
    [5_820 + 5_596, 0, 0, 'typing', true],
  ] as const)('at %i ms shows text %i with %i characters, %s, cursor %s', (ms, textIndex, typedCount, phase, cursorVisible) => {
    expect(typewriterAt(lengths, timing, ms)).toMatchObject({ textIndex, typedCount, phase, cursorVisible });
  });

  it('blinks the cursor every 520 ms from the start of each text while typing', () => {
    const long = [100];
    const visibleAt = (ms: number) => typewriterAt(long, timing, ms).cursorVisible;
    expect([visibleAt(519), visibleAt(520), visibleAt(1_039), visibleAt(1_040)]).toStrictEqual([true, false, false, true]);
  });

  it('counts the texts begun through every cycle', () => {
    expect(typewriterAt(lengths, timing, 3 * 11_416 + 5_820).textsBegun).toBe(7);
  });

  it('takes one interval over an empty text before it rests', () => {
    expect(typewriterAt([0], timing, 31)).toMatchObject({ phase: 'typing', typedCount: 0 });
    expect(typewriterAt([0], timing, 32)).toMatchObject({ phase: 'resting', typedCount: 0 });
  });
});

describe('typewriterShown', () => {
  it('fades from full opacity towards none over the fade, eased', () => {
    const opacityAt = (ms: number) => typewriterShown(lengths, timing, ms).opacity;
    expect(opacityAt(5_319)).toBe(1);
    expect(opacityAt(5_320)).toBe(1);
    expect(opacityAt(5_570)).toBeCloseTo(0.2, 1);
    expect(opacityAt(5_819)).toBe(0);
    expect(opacityAt(5_820)).toBe(1);
  });
});
