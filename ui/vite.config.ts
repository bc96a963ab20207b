import react from '@vitejs/plugin-react';
import { defineConfig, searchForWorkspaceRoot } from 'vite';

// The built files are served by the app from its own embedded copy of dist/,
// so addresses stay relative. One stylesheet; the PDF layer, most of the
// script, is a chunk of its own that loads on the first export, so that the
// window at rest does not hold it.
export default defineConfig({
  base: './',
  plugins: [react()],
  // The dev server may also hand out the PDF report's fallback faces, which
  // come from Debian's font folders (src/pdf/fallbackFontFiles.ts).
  server: { fs: { allow: [searchForWorkspaceRoot(process.cwd()), '/usr/share/fonts/truetype'] } },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    cssCodeSplit: false,
    assetsInlineLimit: 0,
  },
});
