import react from '@vitejs/plugin-react';
import { defineConfig } from 'vite';

// The built files are served by the app from its own embedded copy of dist/,
// so addresses stay relative and everything lands in one script and one stylesheet.
export default defineConfig({
  base: './',
  plugins: [react()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    cssCodeSplit: false,
    assetsInlineLimit: 0,
    rollupOptions: {
      output: { inlineDynamicImports: true },
    },
  },
});
