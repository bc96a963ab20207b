// The writer's preferences: one JSON object under `pelmora_prefs` in local
// storage, and the theme applied as `data-theme` on the document element.

export type ThemeChoice = 'light' | 'dark' | 'system';

export interface Preferences {
  theme?: ThemeChoice;
  uiLanguage?: string;
  [field: string]: unknown;
}

const kPrefsKey = 'pelmora_prefs';
export const kDarkSchemeQuery = '(prefers-color-scheme: dark)';

// Throws on unreadable storage or bad JSON; the callers decide what that means.
export function parseStoredPrefs(): unknown {
  return JSON.parse(window.localStorage.getItem(kPrefsKey) ?? '{}');
}

// Never fails: anything but a stored JSON object reads as no preferences.
export function readPrefs(): Preferences {
  try {
    const parsed = parseStoredPrefs();
    if (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed)) return {};
    return parsed as Preferences;
  } catch {
    return {};
  }
}

// Writes the whole object; false when the storage refused it.
export function writePrefs(prefs: Preferences): boolean {
  try {
    window.localStorage.setItem(kPrefsKey, JSON.stringify(prefs));
    return true;
  } catch {
    return false;
  }
}

function systemPrefersDark(): boolean {
  return typeof window.matchMedia === 'function' && window.matchMedia(kDarkSchemeQuery).matches;
}

export function applyTheme(theme: unknown): void {
  const dark = theme === 'dark' || (theme === 'system' && systemPrefersDark());
  if (dark) document.documentElement.setAttribute('data-theme', 'dark');
  else document.documentElement.removeAttribute('data-theme');
}
