// Where the session's token pair lives: in memory for this run only. Tokens are
// secrets and are never written to local storage; across restarts the core
// restores the session from the refresh token in the platform's secret store.
import { decodeClaims, isExpired } from './sessionClaims';

export interface StoredSession {
  accessToken: string;
  idToken: string;
}

let stored: { accessToken: string | null; idToken: string | null } = {
  accessToken: null,
  idToken: null,
};
let currentAccessToken: string | null = null;

export function saveSession(accessToken: string, idToken: string): void {
  stored = { accessToken, idToken };
}

export function clearSession(): void {
  stored = { accessToken: null, idToken: null };
}

// The kept pair, or null; a pair whose ID token does not decode or has expired
// is dropped on the way.
export function readStoredSession(nowMs: number = Date.now()): StoredSession | null {
  const { accessToken, idToken } = stored;
  if (!accessToken || !idToken) return null;
  const claims = decodeClaims(idToken);
  if (!claims || isExpired(claims, nowMs)) {
    clearSession();
    return null;
  }
  return { accessToken, idToken };
}

/** The session's current access token, for code outside the components. */
export function getAccessToken(): string | null {
  return currentAccessToken;
}

export function setCurrentAccessToken(token: string | null): void {
  currentAccessToken = token;
}
