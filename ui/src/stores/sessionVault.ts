// Where the session's token pair lives. Tokens are secrets and never touch
// local storage: the core keeps the pair of the last sign-in or refresh in the
// platform's secret store (and removes it at sign-out), so that a restart
// restores the session without the network; the page only reads it back.
import { authReadStoredSession } from '../bridge/commands';
import { decodeClaims, isExpired } from './sessionClaims';

export interface StoredSession {
  accessToken: string;
  idToken: string;
}

let currentAccessToken: string | null = null;

// The kept pair, or null: when nothing is kept, when the secret store cannot
// be read, or when the ID token does not decode or has expired (the next
// sign-in or refresh replaces such a pair).
export async function readStoredSession(): Promise<StoredSession | null> {
  let stored;
  try {
    stored = await authReadStoredSession();
  } catch {
    return null;
  }
  const accessToken = stored?.access_token;
  const idToken = stored?.id_token;
  if (!accessToken || !idToken) return null;
  const claims = decodeClaims(idToken);
  if (!claims || isExpired(claims, Date.now())) return null;
  return { accessToken, idToken };
}

/** The session's current access token, for code outside the components. */
export function getAccessToken(): string | null {
  return currentAccessToken;
}

export function setCurrentAccessToken(token: string | null): void {
  currentAccessToken = token;
}
