// Builds the analysis-screen page of analysisHarness/ the way the interface
// itself is built: one script, one stylesheet, the bundled faces.
import react from '@vitejs/plugin-react';
import { join } from 'node:path';
import { build } from 'vite';

export async function buildAnalysisHarness(outDir: string): Promise<void> {
  await build({
    configFile: false,
    root: join(__dirname, 'analysisHarness'),
    base: './',
    logLevel: 'warn',
    plugins: [react()],
    build: {
      outDir,
      emptyOutDir: true,
      cssCodeSplit: false,
      assetsInlineLimit: 0,
      target: 'es2022',
      rollupOptions: { output: { inlineDynamicImports: true } },
    },
  });
}
