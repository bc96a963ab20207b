// Builds the production interface into a scratch folder, and the fake transport
// as a stand-alone script that a page can run before the interface starts, the
// way the platform injects the real one.
import { join } from 'node:path';
import { build, type Rollup } from 'vite';

export const kUiRoot = join(__dirname, '..');
export const kOutputRoot = join(kUiRoot, 'test-output');

// `entryHtml` (relative to ui/) replaces index.html, for a check's own page.
export async function buildInterface(outDir: string, entryHtml?: string): Promise<void> {
  const input = entryHtml ? { rollupOptions: { input: join(kUiRoot, entryHtml) } } : {};
  await build({
    root: kUiRoot,
    configFile: join(kUiRoot, 'vite.config.ts'),
    logLevel: 'warn',
    build: { outDir, emptyOutDir: true, ...input },
  });
}

// The script defines the global `name` holding the entry's exports.
export async function buildFakeTransportScript(
  entry = 'src/bridge/fakeBridge.ts',
  name = 'PelmoraFakeBridge',
): Promise<string> {
  const result = await build({
    configFile: false,
    logLevel: 'warn',
    build: {
      write: false,
      minify: false,
      lib: {
        entry: join(kUiRoot, entry),
        formats: ['iife'],
        name,
        fileName: () => 'fakeBridge.js',
      },
    },
  });
  const outputs = (Array.isArray(result) ? result : [result]) as Rollup.RollupOutput[];
  const chunk = outputs[0].output.find((item) => item.type === 'chunk');
  if (!chunk || chunk.type !== 'chunk') throw new Error('fake bridge bundle is missing');
  return chunk.code;
}
