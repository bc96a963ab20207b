// Builds the production interface into a scratch folder, and the fake transport
// as a stand-alone script that a page can run before the interface starts, the
// way the platform injects the real one.
import { join } from 'node:path';
import { build, type Rollup } from 'vite';

export const kUiRoot = join(__dirname, '..');
export const kOutputRoot = join(kUiRoot, 'test-output');

export async function buildInterface(outDir: string): Promise<void> {
  await build({
    root: kUiRoot,
    configFile: join(kUiRoot, 'vite.config.ts'),
    logLevel: 'warn',
    build: { outDir, emptyOutDir: true },
  });
}

// `entry` may add demo data of its own around the fake transport; the bundle
// exposes its exports as the global PelmoraFakeBridge.
export async function buildFakeTransportScript(entry = 'src/bridge/fakeBridge.ts'): Promise<string> {
  const result = await build({
    configFile: false,
    logLevel: 'warn',
    build: {
      write: false,
      minify: false,
      lib: {
        entry: join(kUiRoot, entry),
        formats: ['iife'],
        name: 'PelmoraFakeBridge',
        fileName: () => 'fakeBridge.js',
      },
    },
  });
  const outputs = (Array.isArray(result) ? result : [result]) as Rollup.RollupOutput[];
  const chunk = outputs[0].output.find((item) => item.type === 'chunk');
  if (!chunk || chunk.type !== 'chunk') throw new Error('fake bridge bundle is missing');
  return chunk.code;
}
