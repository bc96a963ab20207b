import type { Plugin } from 'vite';
import { defineConfig, mergeConfig } from 'vitest/config';
import viteConfig from './vite.config';

// The PDF layer reads a font from a URL in the page but from a file path in
// Node: under the tests, a font file's address is its path on disk.
function fontFilesAsPaths(): Plugin {
  const kPrefix = '\0font-file-path:';
  return {
    name: 'pelmora-font-files-as-paths',
    enforce: 'pre',
    async resolveId(source, importer) {
      const match = /^(.*\.(?:ttf|otf|woff2?))\?url$/.exec(source);
      if (!match) return null;
      const resolved = await this.resolve(match[1], importer, { skipSelf: true });
      return resolved ? kPrefix + resolved.id : null;
    },
    load(id) {
      return id.startsWith(kPrefix) ? `export default ${JSON.stringify(id.slice(kPrefix.length))};` : null;
    },
  };
}

// Three projects: unit tests beside the code under jsdom; those that write a
// PDF (*.node.test.*) in plain Node, since the PDF layer's Node build writes
// corrupt files under jsdom; and the real-browser checks that build the
// interface and drive Debian's Chromium. The interface's own settings apply
// (its plugins, and the font folders the PDF report's faces come from).
export default mergeConfig(viteConfig, defineConfig({
  test: {
    projects: [
      {
        extends: true,
        test: {
          name: 'unit',
          environment: 'jsdom',
          include: ['src/**/*.test.{ts,tsx}'],
          exclude: ['src/**/*.node.test.{ts,tsx}'],
          setupFiles: ['test/testEventLoopTurn.ts', 'test/testSetup.ts'],
        },
      },
      {
        extends: true,
        plugins: [fontFilesAsPaths()],
        test: {
          name: 'node',
          environment: 'node',
          include: ['src/**/*.node.test.{ts,tsx}'],
          setupFiles: ['test/testEventLoopTurn.ts'],
          // Laying out a report dozens of times takes a minute on a machine
          // busy with other builds; the limit is there to end a hang, not to
          // time the layout (the benchmarks do that).
          testTimeout: 300_000,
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
}));
