// Renews the session from the outside of the components: a command that the
// service refused for an expired access token asks the core for a fresh token
// pair, which the session adopts as after any refresh.
import { authTryRefresh } from '../bridge/commands';
import { getAccessToken } from './sessionVault';

type Adopter = (accessToken: string, idToken: string) => void;

let adopt: Adopter | null = null;

/** Set by the session's provider while it is mounted; null when it goes. */
export function setRefreshedSessionAdopter(adopter: Adopter | null): void {
  adopt = adopter;
}

/**
 * The new access token, adopted as the session's; null when none came: nobody
 * signed in, no refresh token, a refused refresh, or a sign-out while the
 * refresh was on its way (its tokens are dropped then).
 */
export async function refreshSession(): Promise<string | null> {
  if (getAccessToken() === null) return null;
  let reply;
  try {
    reply = await authTryRefresh();
  } catch {
    return null;
  }
  if (!reply?.access_token || !reply?.id_token || getAccessToken() === null || !adopt) return null;
  adopt(reply.access_token, reply.id_token);
  return reply.access_token;
}
