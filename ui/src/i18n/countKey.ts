// Counted texts pick their key by our own rule in every language: `_one` for
// exactly 1, `_other` for every other count. The count reaches the text as a
// string, so the translation library never applies a language's plural rules.
import type { TFunction } from 'i18next';

type CountedKey =
  | 'library.subtitle'
  | 'manuscript.scene'
  | 'manuscript.appearance'
  | 'analysis.scene_count'
  | 'characters.appearance';

export function countKey<Base extends CountedKey>(base: Base, count: number): `${Base}_one` | `${Base}_other` {
  return count === 1 ? `${base}_one` : `${base}_other`;
}

export function tCount(
  t: TFunction,
  base: CountedKey,
  count: number,
  values: Record<string, unknown> = {},
): string {
  return t(countKey(base, count), { ...values, count: String(count) }) as string;
}
