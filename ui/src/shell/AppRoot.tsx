import { AuthProvider } from '../stores/AuthContext';
import { AnimatedBackground } from './AnimatedBackground';
import { AppRouter } from './AppRouter';

export function AppRoot() {
  return (
    <AuthProvider>
      <AnimatedBackground />
      <AppRouter />
    </AuthProvider>
  );
}
