// A local OpenID Connect provider for the sign-in tests and for `make run`,
// served over TLS on 127.0.0.1. It knows one public client (PKCE, refresh
// tokens, the loopback redirect) and two writers, whose logins and passwords
// its login page shows, and counts the requests to its token endpoint
// (GET /test/token-requests).
//
// Usage: node server.mjs CERT_PEM KEY_PEM CLIENT_ID [--port N]
//          [--resource URL --resource-key-file FILE]
// Prints {"port":N} on its first line of output once it listens (port 0, the
// default, is any free port). With --resource, the access tokens are JWTs for
// that resource server (the analysis service stand-in), signed with HS256
// under the key in FILE, so that the service can tell the writers apart.
import fs from 'node:fs';
import https from 'node:https';
import { URLSearchParams } from 'node:url';
import { parseArgs } from 'node:util';

import Provider from 'oidc-provider';

// Standard output carries the ready line alone (the test stops reading after
// it); the provider's notices go to standard error.
console.log = console.error;
console.info = console.error;
process.stdout.on('error', () => {});

const kUsage = 'usage: node server.mjs CERT_PEM KEY_PEM CLIENT_ID [--port N] [--resource URL --resource-key-file FILE]';
let parsed;
try {
  parsed = parseArgs({
    allowPositionals: true,
    options: { port: { type: 'string' }, resource: { type: 'string' }, 'resource-key-file': { type: 'string' } },
  });
} catch (error) {
  console.error(`${error.message}\n${kUsage}`);
  process.exit(2);
}
const [certificatePath, keyPath, clientId] = parsed.positionals;
const { port: portText = '0', resource, 'resource-key-file': resourceKeyFile } = parsed.values;
const port = Number(portText);
if (!certificatePath || !keyPath || !clientId || !Number.isInteger(port) || !resource !== !resourceKeyFile) {
  console.error(kUsage);
  process.exit(2);
}

// The first is the writer the sign-in tests use.
export const WRITERS = [
  { accountId: 'writer-0042', login: 'writer@example.test', password: 'correct horse', name: 'Imogen Vale' },
  { accountId: 'writer-0043', login: 'second.writer@example.test', password: 'battery staple', name: 'Tobias Reed' },
];
export const WRITER = WRITERS[0];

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

// The app names its service as the OAuth "audience", which this provider does
// not read; every token is issued for the one resource server instead.
function resourceIndicators() {
  if (!resource) return { enabled: false };
  const signingKey = fs.readFileSync(resourceKeyFile);
  return {
    enabled: true,
    defaultResource: async () => resource,
    useGrantedResource: async () => true,
    getResourceServerInfo: async (ctx, indicator) => {
      if (indicator !== resource) throw new Error(`unknown resource ${indicator}`);
      return {
        scope: 'analysis',
        audience: resource,
        accessTokenFormat: 'jwt',
        jwt: { sign: { alg: 'HS256', key: signingKey } },
      };
    },
  };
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
    features: { devInteractions: { enabled: false }, resourceIndicators: resourceIndicators() },
    interactions: { url: (ctx, interaction) => `/interaction/${interaction.uid}` },
    // The app asks for offline_access without prompt=consent; this provider
    // grants refresh tokens to the client all the same, and rotates them.
    issueRefreshToken: async (ctx, client) => client.grantTypeAllowed('refresh_token'),
    rotateRefreshToken: () => true,
    findAccount: async (ctx, id) => {
      const writer = WRITERS.find((candidate) => candidate.accountId === id);
      return writer && {
        accountId: id,
        claims: async () => ({ sub: id, email: writer.login, name: writer.name }),
      };
    },
  });
  provider.on('server_error', (ctx, error) => console.error('provider error:', error));
  return provider;
}

const kAccountRows = WRITERS.map((writer) => `<tr><td>${escapeHtml(writer.name)}</td>
<td><code>${escapeHtml(writer.login)}</code></td><td><code>${escapeHtml(writer.password)}</code></td></tr>`).join('\n');

// The login form; after a wrong login or password, again with that said.
async function showLoginForm(provider, request, response, { status = 200, problem = '' } = {}) {
  const { uid } = await provider.interactionDetails(request, response);
  response.writeHead(status, { 'Content-Type': 'text/html; charset=utf-8' });
  response.end(`<!doctype html><html><head><meta charset="utf-8"><title>Sign in</title>
<style>body{font-family:sans-serif;max-width:34em;margin:3em auto;color:#222}input,button{display:block;margin:.5em 0;
padding:.4em;width:100%;box-sizing:border-box}table{border-collapse:collapse;margin-top:2em}td{padding:.2em .8em .2em 0}
.problem{color:#b00020}</style></head><body>
<h1>Sign in</h1>${problem ? `\n<p class="problem">${escapeHtml(problem)}</p>` : ''}
<form method="post" action="/interaction/${escapeHtml(uid)}/login">
<input name="login" type="email" placeholder="Login" autofocus><input name="password" type="password" placeholder="Password">
<button type="submit">Sign in</button>
</form>
<p>This is the local stand-in of Pelmora's identity provider. It knows these writers:</p>
<table><tr><th align="left">Writer</th><th align="left">Login</th><th align="left">Password</th></tr>
${kAccountRows}</table></body></html>`);
}

async function submitLogin(provider, request, response) {
  const details = await provider.interactionDetails(request, response);
  const form = new URLSearchParams(await readBody(request));
  const writer = WRITERS.find((candidate) => candidate.login === form.get('login'));
  if (!writer || form.get('password') !== writer.password) {
    await showLoginForm(provider, request, response, { status: 401, problem: 'Wrong login or password.' });
    return;
  }
  const grant = new provider.Grant({ accountId: writer.accountId, clientId: details.params.client_id });
  grant.addOIDCScope(details.params.scope);
  if (resource) grant.addResourceScope(resource, 'analysis');
  const grantId = await grant.save();
  await provider.interactionFinished(request, response,
    { login: { accountId: writer.accountId }, consent: { grantId } }, { mergeWithLastSubmission: false });
}

const server = https.createServer({
  cert: fs.readFileSync(certificatePath),
  key: fs.readFileSync(keyPath),
});

server.on('error', (error) => {
  console.error(`identity provider: ${error.message}`);
  process.exit(1);
});

server.listen(port, '127.0.0.1', () => {
  const { port: boundPort } = server.address();
  const provider = makeProvider(`https://127.0.0.1:${boundPort}`);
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
  process.stdout.write(`${JSON.stringify({ port: boundPort })}\n`);
});

// Ends with whoever started it (its standard input closes), even if that
// process dies.
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
process.on('SIGTERM', () => process.exit(0));
