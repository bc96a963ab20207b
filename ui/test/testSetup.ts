// Unit tests run under jsdom with a fresh page state per test.
import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';
import { setupI18n } from '../src/i18n/setupI18n';

afterEach(() => {
  cleanup();
  window.localStorage.clear();
  document.documentElement.removeAttribute('data-theme');
  delete window.__PELMORA_IPC__;
});

// jsdom cannot draw: a canvas has no context here, as in a page that has
// none to give (the background's circles stay blank) — without its notice.
HTMLCanvasElement.prototype.getContext = (() => null) as typeof HTMLCanvasElement.prototype.getContext;

// Screens read their texts through the translation library, as in the app.
await setupI18n();
