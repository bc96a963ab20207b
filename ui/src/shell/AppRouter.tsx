// Chooses between nothing (session loading), the sign-in screen and the
// signed-in routes. The in-memory router exists only while a user is signed
// in, so every sign-in starts a fresh history at "/library".
import { MemoryRouter } from 'react-router';
import { SignInScreen } from '../screens/SignIn/SignInScreen';
import { useAuth } from '../stores/AuthContext';
import { AppRoutes } from './routes';
import { SignOutNotice } from './SignOutNotice';

export function AppRouter() {
  const { user, isLoading, signOutFailed, dismissSignOutFailure } = useAuth();
  if (isLoading) return null;
  if (!user) {
    return (
      <>
        <SignInScreen />
        {signOutFailed && <SignOutNotice onDismiss={() => dismissSignOutFailure?.()} />}
      </>
    );
  }
  return (
    <MemoryRouter initialEntries={['/library']}>
      <AppRoutes />
    </MemoryRouter>
  );
}
