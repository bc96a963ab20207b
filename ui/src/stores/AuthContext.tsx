// The session: who is signed in (the ID token's claims), the access token the
// service commands carry, a loading flag for start-up, and sign-in and sign-out.
import { createContext, useCallback, useContext, useEffect, useMemo, useState } from 'react';
import type { ReactNode } from 'react';
import { authLogin, authLogout, authRestoreSession, authTryRefresh } from '../bridge/commands';
import { listenEvent, type Unsubscribe } from '../bridge/events';
import { rejectionText } from '../bridge/rejectionText';
import { useManuscriptStore } from './manuscriptStore';
import { decodeClaims, type SessionClaims } from './sessionClaims';
import { setRefreshedSessionAdopter } from './sessionRefresh';
import { readStoredSession, setCurrentAccessToken, type StoredSession } from './sessionVault';

export { getAccessToken } from './sessionVault';

export interface AuthContextValue {
  user: SessionClaims | null;
  accessToken: string | null;
  isLoading: boolean;
  /**
   * Counts the browser sign-ins of this run that ended without a user: an
   * `auth-error` (failed or abandoned), or tokens whose ID token does not decode.
   */
  authErrorCount: number;
  /** The text of the latest `auth-error`; null when none came, or the latest ended without one. */
  lastAuthError: string | null;
  /**
   * True when the last sign-out ended the session but the core could not
   * remove the kept tokens (they stay on disk until the core removes them, at
   * the next start or sign-in, and are never adopted meanwhile); false again
   * once a new session is adopted or the writer dismisses it.
   */
  signOutFailed?: boolean;
  dismissSignOutFailure?(): void;
  /** Starts a browser sign-in; resolves with its address, which the writer may open by hand. */
  signIn(): Promise<string>;
  signOut(): Promise<void>;
}

const outsideProvider: AuthContextValue = {
  user: null,
  accessToken: null,
  isLoading: true,
  authErrorCount: 0,
  lastAuthError: null,
  signIn: async () => '',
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
  const [lastAuthError, setLastAuthError] = useState<string | null>(null);
  const [signOutFailed, setSignOutFailed] = useState(false);

  useEffect(() => {
    let mounted = true;
    const unsubscribes: Unsubscribe[] = [];

    // Takes a token pair as the session (the later of two adoptions wins) and
    // refreshes the balance for it. A reply that lands after the provider is
    // gone is dropped: it must not leave tokens behind nor ask for a balance.
    // The core has already kept the pair in the secret store.
    const adoptSession = (accessToken: string, idToken: string): SessionClaims | null => {
      if (!mounted) return null;
      const claims = decodeClaims(idToken);
      setCurrentAccessToken(accessToken);
      setSession({ user: claims, accessToken });
      setSignOutFailed(false);
      void useManuscriptStore.getState().fetchCreditBalance(accessToken, emailOf(claims));
      return claims;
    };
    setRefreshedSessionAdopter(adoptSession);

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
        if (!mounted) return;
        // Tokens whose ID token does not decode give no user: for the sign-in
        // screen that browser sign-in ended as a failure, so it can be retried.
        if (!adoptSession(payload.access_token, payload.id_token)) {
          console.error('[auth-complete] the ID token could not be decoded');
          setLastAuthError(null);
          setAuthErrorCount((count) => count + 1);
        }
      }),
    );
    subscribe(
      listenEvent('auth-error', (message) => {
        console.error('[auth-error]', message);
        if (!mounted) return;
        setLastAuthError(message);
        setAuthErrorCount((count) => count + 1);
      }),
    );

    const restoreStoredSession = (stored: StoredSession) => {
      setCurrentAccessToken(stored.accessToken);
      setSession({ user: decodeClaims(stored.idToken), accessToken: stored.accessToken });
      // Sent before loading ends, so before any screen's first store command.
      authRestoreSession({ accessToken: stored.accessToken, idToken: stored.idToken }).catch(() => {});
      setIsLoading(false);
    };

    // A refresh that fails, also one whose provider never answers within the
    // core's time limit, settles on the sign-in screen.
    const refreshSession = () =>
      authTryRefresh()
        .then((reply) => {
          if (!reply?.access_token || !reply?.id_token) return;
          adoptSession(reply.access_token, reply.id_token);
        })
        .catch(() => {
          // No refresh token or a failed refresh: the sign-in screen shows.
        })
        .finally(() => {
          if (mounted) setIsLoading(false);
        });

    // A keyring the writer would not unlock at this start is not asked again:
    // the sign-in screen shows.
    void readStoredSession().then((kept) => {
      if (!mounted) return;
      if (kept.session) restoreStoredSession(kept.session);
      else if (kept.storeOutOfReach) setIsLoading(false);
      else void refreshSession();
    });

    return () => {
      mounted = false;
      setRefreshedSessionAdopter(null);
      for (const unsubscribe of unsubscribes) void unsubscribe().catch(() => {});
    };
  }, []);

  const signIn = useCallback(() => authLogin(), []);

  const signOut = useCallback(async () => {
    // The core removes the kept pair with the refresh token. It ends its
    // session even when that removal fails, so the interface ends its own
    // either way and tells the writer what stayed behind; the core's own
    // text, for whoever looks further, goes to the console.
    let failed = false;
    try {
      await authLogout();
    } catch (reason) {
      failed = true;
      console.error('[sign-out]', rejectionText(reason));
    }
    setSignOutFailed(failed);
    setSession({ user: null, accessToken: null });
    setCurrentAccessToken(null);
    useManuscriptStore.getState().reset();
  }, []);

  const dismissSignOutFailure = useCallback(() => setSignOutFailed(false), []);

  const value = useMemo<AuthContextValue>(
    () => ({ ...session, isLoading, authErrorCount, lastAuthError, signOutFailed, dismissSignOutFailure, signIn, signOut }),
    [session, isLoading, authErrorCount, lastAuthError, signOutFailed, dismissSignOutFailure, signIn, signOut],
  );
  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}
