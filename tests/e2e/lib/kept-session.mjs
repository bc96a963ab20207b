// What an earlier run of the app left in the platform's secret store (the
// throwaway keyring of scripts/with-keyring.sh): the refresh token and the
// session's token pair, each an item found by service "pelmora" and its account.
import { execFile, spawn } from 'node:child_process';
import { promisify } from 'node:util';

const kService = 'pelmora';
const kToolTimeoutMs = 10000;

export const secretServiceAvailable = () => process.env.PELMORA_SECRET_SERVICE_AVAILABLE === '1';

function storeSecret(account, secret) {
  return new Promise((resolve, reject) => {
    const tool = spawn('secret-tool', ['store', '--label=Pelmora test item', 'service', kService, 'account', account], {
      stdio: ['pipe', 'ignore', 'pipe'],
      timeout: kToolTimeoutMs,
    });
    let errors = '';
    tool.stderr.on('data', (chunk) => (errors += chunk));
    tool.on('error', reject);
    tool.on('exit', (status) => (status === 0 ? resolve() : reject(new Error(`secret-tool store failed: ${errors}`))));
    tool.stdin.end(secret);
  });
}

export function keepRefreshToken(token) {
  return storeSecret('refresh_token', token);
}

export function keepSessionPair(accessToken, idToken) {
  return storeSecret('session_tokens', JSON.stringify({ access_token: accessToken, id_token: idToken }));
}

export async function readKept(account) {
  try {
    const { stdout } = await promisify(execFile)('secret-tool', ['lookup', 'service', kService, 'account', account], {
      timeout: kToolTimeoutMs,
    });
    return stdout;
  } catch {
    return null; // no such item
  }
}

export async function forgetKeptSession() {
  for (const account of ['refresh_token', 'session_tokens']) {
    await promisify(execFile)('secret-tool', ['clear', 'service', kService, 'account', account], {
      timeout: kToolTimeoutMs,
    }).catch(() => {});
  }
}

// An unsigned token shaped like an ID token; the app reads its claims and
// verifies nothing.
export function unsignedIdToken(claims) {
  const part = (value) => Buffer.from(JSON.stringify(value)).toString('base64url');
  return `${part({ alg: 'none' })}.${part(claims)}.sig`;
}
