// Checks the bearer token of a request: a JWT access token that the local
// identity provider signed (HS256) for this service, not yet expired. Its
// subject tells the writers' accounts apart.
import { createHmac, timingSafeEqual } from 'node:crypto';

function decodePart(part) {
  try {
    const value = JSON.parse(Buffer.from(part, 'base64url').toString('utf8'));
    return value && typeof value === 'object' && !Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}

// `authorization` is the header's value (or undefined). Returns {subject} or
// {error} with a text fit for a 401 reply.
export function checkAccessToken(authorization, { key, audience, nowSeconds = Date.now() / 1000 }) {
  const match = /^Bearer (\S+)$/.exec(authorization ?? '');
  if (!match) return { error: 'an access token is required (Authorization: Bearer …)' };
  const parts = match[1].split('.');
  if (parts.length !== 3) return { error: 'the access token is not a JWT' };
  const [header, payload, signature] = parts;
  const headerFields = decodePart(header);
  if (!headerFields || headerFields.alg !== 'HS256') return { error: 'the access token is not signed with HS256' };
  const expected = createHmac('sha256', key).update(`${header}.${payload}`).digest();
  const given = Buffer.from(signature, 'base64url');
  if (given.length !== expected.length || !timingSafeEqual(given, expected)) {
    return { error: 'the access token was not signed by this run\'s identity provider' };
  }
  const claims = decodePart(payload);
  if (!claims) return { error: 'the access token\'s claims are not a JSON object' };
  const audiences = Array.isArray(claims.aud) ? claims.aud : [claims.aud];
  if (!audiences.includes(audience)) return { error: `the access token is not meant for ${audience}` };
  if (typeof claims.exp !== 'number' || claims.exp <= nowSeconds) return { error: 'the access token has expired' };
  if (typeof claims.sub !== 'string' || claims.sub === '') return { error: 'the access token names no subject' };
  return { subject: claims.sub };
}
