// Unit tests run under jsdom with a fresh page state per test.
import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';
import { setupI18n } from './i18n/setupI18n';

afterEach(() => {
  cleanup();
  window.localStorage.clear();
  document.documentElement.removeAttribute('data-theme');
  delete window.__PELMORA_IPC__;
});

// Screens read their texts through the translation library, as in the app.
await setupI18n();
