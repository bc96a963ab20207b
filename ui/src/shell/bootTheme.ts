// Applies the stored theme with the system scheme before the first render, and
// follows system changes for as long as the stored theme is "system".
import { kDarkSchemeQuery, parseStoredPrefs } from '../stores/preferences';

function storedTheme(): unknown {
  const parsed = parseStoredPrefs() as { theme?: unknown } | null;
  return parsed?.theme ?? 'system';
}

export function bootTheme(): void {
  const query = typeof window.matchMedia === 'function' ? window.matchMedia(kDarkSchemeQuery) : null;
  const root = document.documentElement;
  try {
    const theme = storedTheme();
    // Start-up only ever adds the attribute; the inline script may have set it already.
    if (theme === 'dark' || (theme === 'system' && query?.matches)) {
      root.setAttribute('data-theme', 'dark');
    }
  } catch {
    // Unreadable preferences: the light theme stays.
  }
  // Read the stored value at each change: the settings screen may have switched
  // to or from "system" since start-up.
  query?.addEventListener('change', (change) => {
    try {
      if (storedTheme() !== 'system') return;
      if (change.matches) root.setAttribute('data-theme', 'dark');
      else root.removeAttribute('data-theme');
    } catch {
      // Unreadable preferences: leave the theme as it is.
    }
  });
}
