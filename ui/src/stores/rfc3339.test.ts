import { describe, expect, it } from 'vitest';
import { parseRfc3339 } from './rfc3339';

describe('parseRfc3339', () => {
  it.each([
    { text: '2025-03-14T10:30:00+00:00', expected: Date.UTC(2025, 2, 14, 10, 30, 0) },
    { text: '2025-03-14T10:30:00.123456789+00:00', expected: Date.UTC(2025, 2, 14, 10, 30, 0, 123) },
    { text: '2025-03-14T10:30:00.5Z', expected: Date.UTC(2025, 2, 14, 10, 30, 0, 500) },
    { text: '2025-03-14T12:30:00+02:00', expected: Date.UTC(2025, 2, 14, 10, 30, 0) },
    { text: '2025-03-14T10:30:00', expected: null },
    { text: 'yesterday', expected: null },
    { text: null, expected: null },
  ])('$text', ({ text, expected }) => {
    expect(parseRfc3339(text)).toBe(expected);
  });
});
