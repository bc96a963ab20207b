import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { bootTheme } from '../shell/bootTheme';
import { applyTheme, readPrefs, writePrefs } from './preferences';

// A controllable "(prefers-color-scheme: dark)" for jsdom, which has none.
function mockSystemScheme(initiallyDark: boolean) {
  const listeners: ((change: { matches: boolean }) => void)[] = [];
  const query = {
    matches: initiallyDark,
    addEventListener: (_type: string, listener: (change: { matches: boolean }) => void) => listeners.push(listener),
  };
  vi.stubGlobal('matchMedia', () => query);
  return {
    change(dark: boolean) {
      query.matches = dark;
      for (const listener of listeners) listener({ matches: dark });
    },
  };
}

const themeAttribute = () => document.documentElement.getAttribute('data-theme');

beforeEach(() => {
  window.localStorage.clear();
  document.documentElement.removeAttribute('data-theme');
});

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('readPrefs', () => {
  it.each([
    { name: 'missing key', stored: null, prefs: {} },
    { name: 'bad JSON', stored: '{theme:', prefs: {} },
    { name: 'JSON that is not an object', stored: '"dark"', prefs: {} },
    { name: 'an array', stored: '[1]', prefs: {} },
    { name: 'null', stored: 'null', prefs: {} },
    { name: 'a stored object', stored: '{"theme":"dark","uiLanguage":"fr","x":1}', prefs: { theme: 'dark', uiLanguage: 'fr', x: 1 } },
  ])('$name', ({ stored, prefs }) => {
    if (stored !== null) window.localStorage.setItem('pelmora_prefs', stored);
    expect(readPrefs()).toStrictEqual(prefs);
  });

  it('writing a changed copy keeps the other fields', () => {
    window.localStorage.setItem('pelmora_prefs', '{"theme":"dark","extra":{"a":1}}');
    expect(writePrefs({ ...readPrefs(), uiLanguage: 'fr' })).toBe(true);
    expect(JSON.parse(window.localStorage.getItem('pelmora_prefs')!)).toStrictEqual({
      theme: 'dark',
      extra: { a: 1 },
      uiLanguage: 'fr',
    });
  });
});

describe('applyTheme', () => {
  it.each([
    { theme: 'dark', systemDark: false, attribute: 'dark' },
    { theme: 'light', systemDark: true, attribute: null },
    { theme: 'system', systemDark: true, attribute: 'dark' },
    { theme: 'system', systemDark: false, attribute: null },
    { theme: 'sepia', systemDark: true, attribute: null },
  ])('$theme with the system dark=$systemDark', ({ theme, systemDark, attribute }) => {
    mockSystemScheme(systemDark);
    document.documentElement.setAttribute('data-theme', 'dark');
    applyTheme(theme);
    expect(themeAttribute()).toBe(attribute);
  });
});

describe('bootTheme', () => {
  it.each([
    { name: 'system theme on a dark system', stored: '{"theme":"system"}', systemDark: true, attribute: 'dark' },
    { name: 'no stored theme on a dark system', stored: null, systemDark: true, attribute: 'dark' },
    { name: 'stored dark on a light system', stored: '{"theme":"dark"}', systemDark: false, attribute: 'dark' },
    { name: 'stored light on a dark system', stored: '{"theme":"light"}', systemDark: true, attribute: null },
    { name: 'bad JSON on a dark system stays light', stored: 'nope', systemDark: true, attribute: null },
  ])('$name', ({ stored, systemDark, attribute }) => {
    if (stored !== null) window.localStorage.setItem('pelmora_prefs', stored);
    mockSystemScheme(systemDark);
    bootTheme();
    expect(themeAttribute()).toBe(attribute);
  });

  it('never removes an attribute the inline script set', () => {
    window.localStorage.setItem('pelmora_prefs', '{"theme":"system"}');
    mockSystemScheme(false);
    document.documentElement.setAttribute('data-theme', 'dark');
    bootTheme();
    expect(themeAttribute()).toBe('dark');
  });

  it.each([
    { name: 'system follows both directions', stored: '{"theme":"system"}', afterDark: 'dark', afterLight: null },
    { name: 'light ignores the system', stored: '{"theme":"light"}', afterDark: null, afterLight: null },
    { name: 'dark ignores the system', stored: '{"theme":"dark"}', afterDark: 'dark', afterLight: 'dark' },
  ])('system changes: $name', ({ stored, afterDark, afterLight }) => {
    window.localStorage.setItem('pelmora_prefs', stored);
    const system = mockSystemScheme(false);
    bootTheme();
    system.change(true);
    expect(themeAttribute()).toBe(afterDark);
    system.change(false);
    expect(themeAttribute()).toBe(afterLight);
  });

  it('reads the stored theme at each change, so a later switch to system is followed', () => {
    window.localStorage.setItem('pelmora_prefs', '{"theme":"dark"}');
    const system = mockSystemScheme(true);
    bootTheme();
    window.localStorage.setItem('pelmora_prefs', '{"theme":"system"}');
    system.change(false);
    expect(themeAttribute()).toBeNull();
  });
});
