// Unit tests run under jsdom with a fresh page state per test.
import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';

afterEach(() => {
  cleanup();
  window.localStorage.clear();
  document.documentElement.removeAttribute('data-theme');
  delete window.__PELMORA_IPC__;
});
