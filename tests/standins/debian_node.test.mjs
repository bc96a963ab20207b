// The local stand-ins under Debian 12's own Node.js (the `nodejs` 18 package),
// whatever Node this machine carries: the package and what it needs beyond
// the machine's libraries are fetched with `apt-get download` and unpacked into
// a temporary folder; its module folder /usr/share/nodejs is laid over the
// machine's /usr/share in a private mount namespace, so the machine's own Node
// and files stay as they are. A writer signs in at the provider (PKCE, login
// form, code for tokens) and the service answers with that writer's balance.
// Where Debian's archive cannot be reached, both tests skip, saying why.
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { createHash, randomBytes } from 'node:crypto';
import { mkdtemp, readdir, readFile, realpath, rm } from 'node:fs/promises';
import https from 'node:https';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';

const run = promisify(execFile);
const kLaunchScript = join(dirname(fileURLToPath(import.meta.url)), 'local-services.mjs');
const kClientId = 'PelmoraLocalStandIn0123456789abc';
const kWriter = { login: 'writer@example.test', password: 'correct horse', accountId: 'writer-0042' };

const installed = async (name) => {
  const { stdout } = await run('dpkg-query', ['-W', '-f=${Status}', name]).catch(() => ({ stdout: '' }));
  return stdout.includes('install ok installed');
};

// The Node 18 versions apt knows, newest first, each with the archive that
// holds it.
async function debianNodeVersions() {
  return (await run('apt-cache', ['madison', 'nodejs'])).stdout
    .split('\n').map((line) => line.split('|').map((part) => part.trim()))
    .filter(([name, version]) => name === 'nodejs' && /^18\./.test(version ?? ''))
    .map(([, version, source]) => ({ version, archive: source.split(' ')[0] }));
}

// The Node 18 version Debian 12's archive offers, newest first.
async function debianNodeVersion() {
  let [found] = await debianNodeVersions();
  if (!found && process.getuid() === 0) {
    await run('apt-get', ['update', '-qq'], { timeout: 300000 });
    [found] = await debianNodeVersions();
  }
  assert.ok(found, 'apt knows no nodejs 18 package: run apt-get update with Debian 12\'s sources');
  return found.version;
}

// Why the archive that apt would fetch nodejs 18 from (before apt knows the
// package: its first source) cannot be reached, or false when it answers at
// all.
async function archiveUnreachable() {
  const [known] = await debianNodeVersions();
  const archive = known?.archive ?? (await run('apt-get', ['indextargets', '--no-release-info', '--format', '$(REPO_URI)']))
    .stdout.split('\n').find(Boolean);
  if (!archive) return false;
  try {
    await fetch(archive, { method: 'HEAD', redirect: 'manual', signal: AbortSignal.timeout(10000) });
    return false;
  } catch (error) {
    return `Debian's archive cannot be reached: ${archive} (${error.cause?.message ?? error.message})`;
  }
}

// The first name of each dependency group ("a (>= 1) | b" gives "a").
async function dependencies(spec) {
  const { stdout } = await run('apt-cache', ['show', '--no-all-versions', spec]);
  const line = stdout.split('\n').find((entry) => entry.startsWith('Depends:')) ?? 'Depends:';
  return line.slice('Depends:'.length).split(',').map((group) => group.trim().split(/[\s|(]/)[0].replace(/:any$/, ''))
    .filter(Boolean);
}

// nodejs and its libnode of the same version, and every further package that
// the machine lacks.
async function packagesToFetch(version) {
  const wanted = [`nodejs=${version}`];
  const pending = [`nodejs=${version}`];
  const seen = new Set(['nodejs']);
  while (pending.length) {
    for (const name of await dependencies(pending.shift())) {
      if (seen.has(name)) continue;
      seen.add(name);
      const spec = /^libnode\d+$/.test(name) ? `${name}=${version}` : name;
      if (spec === name && (await installed(name))) continue;
      wanted.push(spec);
      pending.push(spec);
    }
  }
  return wanted;
}

function request(url, { method = 'GET', ca, headers = {}, body } = {}) {
  return new Promise((resolve, reject) => {
    const outgoing = https.request(url, { method, ca, headers, timeout: 15000 }, (response) => {
      let text = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => (text += chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, text }));
    });
    outgoing.on('timeout', () => outgoing.destroy(new Error(`no answer from ${url}`)));
    outgoing.on('error', reject);
    outgoing.end(body);
  });
}

const skip = await archiveUnreachable();
let folder;
let launcher;
let standIns;
let nodeBinary;
before(async () => {
  if (skip) return;
  folder = await mkdtemp(join(tmpdir(), 'pelmora-debian-node-'));
  const version = await debianNodeVersion();
  const debs = join(folder, 'debs');
  const root = join(folder, 'root');
  await run('mkdir', ['-p', debs, root]);
  await run('apt-get', ['download', '-q', ...(await packagesToFetch(version))], { cwd: debs, timeout: 300000 });
  for (const deb of await readdir(debs)) await run('dpkg-deb', ['-x', join(debs, deb), root]);
  nodeBinary = join(root, 'usr', 'bin', 'node');
  const libraries = dirname((await run('sh', ['-c', `ls ${root}/usr/lib/*/libnode.so.*`])).stdout.split('\n')[0]);
  const env = { ...process.env, LD_LIBRARY_PATH: libraries };
  assert.match((await run(nodeBinary, ['--version'], { env })).stdout, /^v18\./);

  // Root lays the folder over /usr/share in a mount namespace of its own;
  // anyone else does so as root of a user namespace.
  const namespace = process.getuid() === 0 ? ['-m'] : ['-r', '-m'];
  const script = `mount -t overlay overlay -o "lowerdir=$1/usr/share:/usr/share" /usr/share && shift && exec "$@"`;
  launcher = spawn('unshare', [...namespace, 'sh', '-c', script, 'sh', root, nodeBinary, kLaunchScript,
    '--data-dir', join(folder, 'data'), '--watch-pid', String(process.pid), '--provider-port', '0', '--service-port', '0'],
  { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  launcher.stderr.on('data', (chunk) => (errors += chunk));
  const settingsFile = await new Promise((resolve, reject) => {
    let output = '';
    launcher.stdout.on('data', (chunk) => {
      output += chunk;
      if (output.includes('\n')) resolve(output.split('\n')[0]);
    });
    launcher.on('exit', (status) => reject(new Error(`the stand-ins did not start (status ${status}): ${errors}`)));
  });
  standIns = JSON.parse(await readFile(join(dirname(settingsFile), 'standins.json'), 'utf8'));
  standIns.ca = await readFile(standIns.identity_provider.ca_file);
});

after(async () => {
  if (launcher && launcher.exitCode === null) {
    const ended = new Promise((resolve) => launcher.once('exit', resolve));
    launcher.kill('SIGTERM');
    await ended;
  }
  if (folder) await rm(folder, { recursive: true, force: true });
});

test('both stand-ins run on Debian\'s Node 18', { skip }, async () => {
  for (const pid of [standIns.identity_provider.pid, standIns.analysis_service.pid]) {
    assert.equal(await realpath(`/proc/${pid}/exe`), await realpath(nodeBinary));
  }
});

test('a writer signs in at the provider and the service answers with their balance', { skip }, async () => {
  const provider = `https://${standIns.identity_provider.domain}`;
  const discovery = await request(`${provider}/.well-known/openid-configuration`, { ca: standIns.ca });
  assert.equal(discovery.status, 200, discovery.text);
  assert.equal(JSON.parse(discovery.text).issuer, provider);

  const verifier = randomBytes(32).toString('base64url');
  const challenge = createHash('sha256').update(verifier).digest('base64url');
  const redirect = 'http://localhost:9742/callback';
  const cookies = new Map();
  // Follows the provider's redirects with its cookies until they leave it.
  const visit = async (url, options = {}) => {
    let current = url;
    let next = options;
    for (let hop = 0; hop < 10; hop += 1) {
      const cookie = [...cookies].map(([name, value]) => `${name}=${value}`).join('; ');
      const reply = await request(current, { ...next, ca: standIns.ca, headers: { ...next.headers, Cookie: cookie } });
      for (const header of reply.headers['set-cookie'] ?? []) {
        const [pair] = header.split(';');
        cookies.set(pair.slice(0, pair.indexOf('=')), pair.slice(pair.indexOf('=') + 1));
      }
      const location = reply.headers.location && new URL(reply.headers.location, current).toString();
      if (!location || location.startsWith(redirect)) return { url: current, location, ...reply };
      current = location;
      next = {};
    }
    throw new Error('too many redirects');
  };

  const query = new URLSearchParams({
    response_type: 'code', client_id: kClientId, redirect_uri: redirect, scope: 'openid profile email offline_access',
    prompt: 'login', code_challenge: challenge, code_challenge_method: 'S256', state: 'the-state',
  });
  const form = await visit(`${provider}/authorize?${query}`);
  const action = /action="([^"]+)"/.exec(form.text)?.[1];
  assert.ok(action, `no login form: ${form.status} ${form.text.slice(0, 200)}`);
  const login = new URLSearchParams({ login: kWriter.login, password: kWriter.password }).toString();
  const landed = await visit(new URL(action, form.url).toString(), {
    method: 'POST', body: login, headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
  });
  const callback = new URL(landed.location ?? 'http://localhost:9742/none');
  assert.equal(callback.searchParams.get('state'), 'the-state', `${landed.status} ${landed.text.slice(0, 200)}`);

  const exchange = await request(`${provider}/oauth/token`, {
    method: 'POST',
    ca: standIns.ca,
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams({
      grant_type: 'authorization_code', client_id: kClientId, code_verifier: verifier,
      code: callback.searchParams.get('code'), redirect_uri: redirect,
    }).toString(),
  });
  assert.equal(exchange.status, 200, exchange.text);
  const tokens = JSON.parse(exchange.text);
  for (const name of ['access_token', 'id_token', 'refresh_token']) assert.equal(typeof tokens[name], 'string', name);

  const balance = await fetch(`${standIns.analysis_service.base_url}/v1/users/me`, {
    headers: { Authorization: `Bearer ${tokens.access_token}` },
    signal: AbortSignal.timeout(15000),
  });
  assert.equal(balance.status, 200, await balance.clone().text());
  assert.deepEqual(await balance.json(), { credit_balance: 10 });
});
