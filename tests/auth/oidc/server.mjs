// A local OpenID Connect provider for the sign-in tests, served over TLS on
// 127.0.0.1 at a free port. It knows one public client (PKCE, refresh
// tokens, the loopback redirect) and one writer, signs in through a plain
// login form that a scripted browser can post, and counts the requests to
// its token endpoint (GET /test/token-requests).
//
// Usage: node server.mjs CERT_PEM KEY_PEM CLIENT_ID
// Prints {"port":N} on its first line of output once it listens.
import fs from 'node:fs';
import https from 'node:https';
import { URLSearchParams } from 'node:url';

import Provider from 'oidc-provider';

// Standard output carries the ready line alone (the test stops reading after
// it); the provider's notices go to standard error.
console.log = console.error;
console.info = console.error;
process.stdout.on('error', () => {});

const [certificatePath, keyPath, clientId] = process.argv.slice(2);
if (!certificatePath || !keyPath || !clientId) {
  console.error('usage: node server.mjs CERT_PEM KEY_PEM CLIENT_ID');
  process.exit(2);
}

export const WRITER = {
  accountId: 'writer-0042', login: 'writer@example.test', password: 'correct horse', name: 'Imogen Vale',
};

const escapeHtml = (text) => String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

function readBody(request) {
  return new Promise((resolve, reject) => {
    let body = '';
    request.setEncoding('utf8');
    request.on('data', (chunk) => { body += chunk; });
    request.on('end', () => resolve(body));
    request.on('error', reject);
  });
}

function makeProvider(issuer) {
  const provider = new Provider(issuer, {
    routes: { authorization: '/authorize', token: '/oauth/token' },
    clients: [{
      client_id: clientId,
      application_type: 'native',
      token_endpoint_auth_method: 'none',
      redirect_uris: ['http://localhost:9742/callback'],
      grant_types: ['authorization_code', 'refresh_token'],
      response_types: ['code'],
    }],
    scopes: ['openid', 'profile', 'email', 'offline_access'],
    claims: { openid: ['sub'], email: ['email'], profile: ['name'] },
    // The ID token carries the granted profile and email claims, as the app's
    // own provider's does (the interface greets the writer by name from it).
    conformIdTokenClaims: false,
    cookies: { keys: ['pelmora-test-cookie-key'] },
    pkce: { required: () => true },
    features: { devInteractions: { enabled: false } },
    interactions: { url: (ctx, interaction) => `/interaction/${interaction.uid}` },
    // The app asks for offline_access without prompt=consent; this provider
    // grants refresh tokens to the client all the same, and rotates them.
    issueRefreshToken: async (ctx, client) => client.grantTypeAllowed('refresh_token'),
    rotateRefreshToken: () => true,
    findAccount: async (ctx, id) => (id !== WRITER.accountId ? undefined : {
      accountId: id,
      claims: async () => ({ sub: id, email: WRITER.login, name: WRITER.name }),
    }),
  });
  provider.on('server_error', (ctx, error) => console.error('provider error:', error));
  return provider;
}

async function showLoginForm(provider, request, response) {
  const { uid } = await provider.interactionDetails(request, response);
  response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
  response.end(`<!doctype html><html><body><h1>Sign in</h1>
<form method="post" action="/interaction/${escapeHtml(uid)}/login">
<input name="login" type="email"><input name="password" type="password"><button type="submit">Sign in</button>
</form></body></html>`);
}

async function submitLogin(provider, request, response) {
  const details = await provider.interactionDetails(request, response);
  const form = new URLSearchParams(await readBody(request));
  if (form.get('login') !== WRITER.login || form.get('password') !== WRITER.password) {
    response.writeHead(401, { 'Content-Type': 'text/plain' });
    response.end('Wrong login or password');
    return;
  }
  const grant = new provider.Grant({ accountId: WRITER.accountId, clientId: details.params.client_id });
  grant.addOIDCScope(details.params.scope);
  const grantId = await grant.save();
  await provider.interactionFinished(request, response,
    { login: { accountId: WRITER.accountId }, consent: { grantId } }, { mergeWithLastSubmission: false });
}

const server = https.createServer({
  cert: fs.readFileSync(certificatePath),
  key: fs.readFileSync(keyPath),
});

server.listen(0, '127.0.0.1', () => {
  const { port } = server.address();
  const provider = makeProvider(`https://127.0.0.1:${port}`);
  const handleProvider = provider.callback();
  let tokenRequests = 0;

  server.on('request', async (request, response) => {
    try {
      const path = request.url.split('?')[0];
      if (request.method === 'GET' && path === '/test/token-requests') {
        response.writeHead(200, { 'Content-Type': 'application/json' });
        response.end(JSON.stringify({ count: tokenRequests }));
        return;
      }
      if (path === '/oauth/token') tokenRequests += 1;
      const login = path.match(/^\/interaction\/([^/]+)(\/login)?$/);
      if (login && request.method === 'GET' && !login[2]) return await showLoginForm(provider, request, response);
      if (login && request.method === 'POST' && login[2]) return await submitLogin(provider, request, response);
      return handleProvider(request, response);
    } catch (error) {
      console.error('test provider failure:', error);
      if (!response.headersSent) response.writeHead(500);
      response.end();
    }
  });
  process.stdout.write(`${JSON.stringify({ port })}\n`);
});

// Ends with the test that started it, even if that test dies.
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
process.on('SIGTERM', () => process.exit(0));
