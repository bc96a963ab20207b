// The interface's start: translations, then the stored theme, then the app.
import { createRoot } from 'react-dom/client';
import './shell/fonts.css';
import './shell/styles.css';
import { setupI18n } from './i18n/setupI18n';
import { AppRoot } from './shell/AppRoot';
import { bootTheme } from './shell/bootTheme';

async function start() {
  // The dev server runs in a plain browser: give it the fake transport. The
  // production build drops this branch and the fake with it.
  if (import.meta.env.DEV && !window.__PELMORA_IPC__) {
    const { createDemoIpc, installFakeIpc } = await import('./bridge/fakeBridge');
    installFakeIpc(createDemoIpc());
  }
  await setupI18n();
  bootTheme();
  createRoot(document.getElementById('root')!).render(<AppRoot />);
}

void start();
