// The line under a character's name that says how often it appears.
import type { TFunction } from 'i18next';

// A character without a counted appearance reads differently by where it
// stands: a pending name was found at least once, a confirmed one without
// appearances was added by hand.
export function appearanceText(t: TFunction, count: number | null, where: 'pending' | 'confirmed'): string {
  if (count !== null && count > 0) return t('characters.appearance', { count });
  return where === 'pending' ? t('characters.one_appearance') : t('characters.added_manually');
}
