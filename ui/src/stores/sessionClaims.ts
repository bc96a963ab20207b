// The ID token's claims, decoded for display only: no signature, issuer,
// audience or time check is made here (the core verifies what it relies on).

export interface SessionClaims {
  name?: string;
  email?: string;
  exp?: number;
  [claim: string]: unknown;
}

// Base64url middle piece → claims object, or null at the first thing that fails.
export function decodeClaims(idToken: string): SessionClaims | null {
  const pieces = idToken.split('.');
  if (pieces.length !== 3) return null;
  let base64 = pieces[1].replace(/-/g, '+').replace(/_/g, '/');
  switch (base64.length % 4) {
    case 2:
      base64 += '==';
      break;
    case 3:
      base64 += '=';
      break;
    case 1:
      return null;
  }
  try {
    const binary = atob(base64);
    const bytes = Uint8Array.from(binary, (char) => char.charCodeAt(0));
    const text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    const claims: unknown = JSON.parse(text);
    if (claims === null || typeof claims !== 'object' || Array.isArray(claims)) return null;
    return claims as SessionClaims;
  } catch {
    return null;
  }
}

// A token counts as expired from 30 s before its own `exp`; no `exp` (or 0) never expires.
export function isExpired(claims: SessionClaims, nowMs: number = Date.now()): boolean {
  const exp = typeof claims.exp === 'number' ? claims.exp : 0;
  if (!exp) return false;
  return nowMs / 1000 > exp - 30;
}

// The first word of the `name` claim, or null when there is none.
export function firstName(claims: SessionClaims | null): string | null {
  if (!claims || typeof claims.name !== 'string') return null;
  const first = claims.name.split(' ')[0];
  return first === '' ? null : first;
}
