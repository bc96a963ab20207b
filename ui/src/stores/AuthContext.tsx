// The session: who is signed in (the ID token's claims), the access token the
// service commands carry, a loading flag for start-up, and sign-in and sign-out.
import { createContext, useCallback, useContext, useEffect, useMemo, useState } from 'react';
import type { ReactNode } from 'react';
import { authLogin, authLogout, authRestoreSession, authTryRefresh } from '../bridge/commands';
import { listenEvent, type Unsubscribe } from '../bridge/events';
import { useManuscriptStore } from './manuscriptStore';
import { decodeClaims, type SessionClaims } from './sessionClaims';
import { clearSession, readStoredSession, saveSession, setCurrentAccessToken } from './sessionVault';

export { getAccessToken } from './sessionVault';

export interface AuthContextValue {
  user: SessionClaims | null;
  accessToken: string | null;
  isLoading: boolean;
  /** Counts the `auth-error` events of this run: a browser sign-in failed or was abandoned. */
  authErrorCount: number;
  signIn(): Promise<void>;
  signOut(): Promise<void>;
}

const outsideProvider: AuthContextValue = {
  user: null,
  accessToken: null,
  isLoading: true,
  authErrorCount: 0,
  signIn: async () => {},
  signOut: async () => {},
};

export const AuthContext = createContext<AuthContextValue>(outsideProvider);

export function useAuth(): AuthContextValue {
  return useContext(AuthContext);
}

interface SessionFields {
  user: SessionClaims | null;
  accessToken: string | null;
}

const emailOf = (claims: SessionClaims | null) =>
  claims && typeof claims.email === 'string' ? claims.email : null;

export function AuthProvider({ children }: { children: ReactNode }) {
  const [session, setSession] = useState<SessionFields>({ user: null, accessToken: null });
  const [isLoading, setIsLoading] = useState(true);
  const [authErrorCount, setAuthErrorCount] = useState(0);

  useEffect(() => {
    let mounted = true;
    const unsubscribes: Unsubscribe[] = [];

    // Takes a token pair as the session; the later of two adoptions wins.
    const adoptSession = (accessToken: string, idToken: string): SessionClaims | null => {
      const claims = decodeClaims(idToken);
      setCurrentAccessToken(accessToken);
      saveSession(accessToken, idToken);
      if (mounted) setSession({ user: claims, accessToken });
      return claims;
    };

    const subscribe = (promise: Promise<Unsubscribe>) => {
      promise.then(
        (unsubscribe) => {
          // Torn down before the shell answered: end the subscription now.
          if (mounted) unsubscribes.push(unsubscribe);
          else void unsubscribe().catch(() => {});
        },
        (reason: unknown) => console.error('[auth] could not subscribe:', reason),
      );
    };

    subscribe(
      listenEvent('auth-complete', (payload) => {
        const claims = adoptSession(payload.access_token, payload.id_token);
        void useManuscriptStore.getState().fetchCreditBalance(payload.access_token, emailOf(claims));
      }),
    );
    subscribe(
      listenEvent('auth-error', (message) => {
        console.error('[auth-error]', message);
        if (mounted) setAuthErrorCount((count) => count + 1);
      }),
    );

    const stored = readStoredSession();
    if (stored) {
      setCurrentAccessToken(stored.accessToken);
      setSession({ user: decodeClaims(stored.idToken), accessToken: stored.accessToken });
      // Sent before loading ends, so before any screen's first store command.
      authRestoreSession({ accessToken: stored.accessToken, idToken: stored.idToken }).catch(() => {});
      setIsLoading(false);
    } else {
      authTryRefresh()
        .then((reply) => {
          if (!reply?.access_token || !reply?.id_token) return;
          const claims = adoptSession(reply.access_token, reply.id_token);
          void useManuscriptStore.getState().fetchCreditBalance(reply.access_token, emailOf(claims));
        })
        .catch(() => {
          // No refresh token or a failed refresh: the sign-in screen shows.
        })
        .finally(() => {
          if (mounted) setIsLoading(false);
        });
    }

    return () => {
      mounted = false;
      for (const unsubscribe of unsubscribes) void unsubscribe().catch(() => {});
    };
  }, []);

  const signIn = useCallback(async () => {
    await authLogin();
  }, []);

  const signOut = useCallback(async () => {
    await authLogout();
    setSession({ user: null, accessToken: null });
    setCurrentAccessToken(null);
    clearSession();
    useManuscriptStore.getState().reset();
  }, []);

  const value = useMemo<AuthContextValue>(
    () => ({ ...session, isLoading, authErrorCount, signIn, signOut }),
    [session, isLoading, authErrorCount, signIn, signOut],
  );
  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}
