// Where the session's token pair lives. Tokens are secrets and never touch
// local storage: the core keeps the pair of the last sign-in or refresh in the
// platform's secret store (and removes it at sign-out), so that a restart
// restores the session without the network; the page only reads it back.
import { authReadStoredSession } from '../bridge/commands';
import { rejectionText } from '../bridge/rejectionText';
import { decodeClaims, isExpired } from './sessionClaims';

export interface StoredSession {
  accessToken: string;
  idToken: string;
}

let currentAccessToken: string | null = null;

// The core's word for a secret store it could not reach, or a keyring that
// stayed locked because the writer would not unlock it.
const kStoreOutOfReach = "Couldn't access platform secure storage:";

export interface KeptSession {
  /**
   * The kept pair, or null: when nothing is kept, when the secret store cannot
   * be read, or when the ID token does not decode or has expired (the next
   * sign-in or refresh replaces such a pair).
   */
  session: StoredSession | null;
  /** The store is out of reach: a refresh, which reads the same store, would only ask the writer again. */
  storeOutOfReach: boolean;
}

export async function readStoredSession(): Promise<KeptSession> {
  let stored;
  try {
    stored = await authReadStoredSession();
  } catch (reason) {
    return { session: null, storeOutOfReach: rejectionText(reason).startsWith(kStoreOutOfReach) };
  }
  const nothingUsable: KeptSession = { session: null, storeOutOfReach: false };
  const accessToken = stored?.access_token;
  const idToken = stored?.id_token;
  if (!accessToken || !idToken) return nothingUsable;
  const claims = decodeClaims(idToken);
  if (!claims || isExpired(claims, Date.now())) return nothingUsable;
  return { session: { accessToken, idToken }, storeOutOfReach: false };
}

/** The session's current access token, for code outside the components. */
export function getAccessToken(): string | null {
  return currentAccessToken;
}

export function setCurrentAccessToken(token: string | null): void {
  currentAccessToken = token;
}
