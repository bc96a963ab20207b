import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

// Two projects: unit tests beside the code under jsdom, and the real-browser
// checks that build the interface and drive Debian's Chromium.
export default defineConfig({
  plugins: [react()],
  test: {
    projects: [
      {
        extends: true,
        test: {
          name: 'unit',
          environment: 'jsdom',
          include: ['src/**/*.test.{ts,tsx}'],
          setupFiles: ['src/testSetup.ts'],
        },
      },
      {
        test: {
          name: 'browser',
          environment: 'node',
          include: ['browser-checks/**/*.test.ts'],
          testTimeout: 120_000,
          hookTimeout: 180_000,
        },
      },
    ],
  },
});
