// The interface as the app starts it, except that the signed-in router opens
// at the path in the page's address fragment (#/settings), so a browser check
// can show a screen that no control of the unfinished screens leads to yet.
import { createRoot } from 'react-dom/client';
import { MemoryRouter } from 'react-router';
import '../src/shell/fonts.css';
import '../src/shell/styles.css';
import { setupI18n } from '../src/i18n/setupI18n';
import { AnimatedBackground } from '../src/shell/AnimatedBackground';
import { bootTheme } from '../src/shell/bootTheme';
import { AppRoutes } from '../src/shell/routes';
import { AuthProvider, useAuth } from '../src/stores/AuthContext';

function RouterAtFragment() {
  const { user, isLoading } = useAuth();
  if (isLoading || !user) return null;
  return (
    <MemoryRouter initialEntries={['/library', window.location.hash.slice(1) || '/library']} initialIndex={1}>
      <AppRoutes />
    </MemoryRouter>
  );
}

async function start() {
  await setupI18n();
  bootTheme();
  createRoot(document.getElementById('root')!).render(
    <AuthProvider>
      <AnimatedBackground />
      <RouterAtFragment />
    </AuthProvider>,
  );
}

void start();
