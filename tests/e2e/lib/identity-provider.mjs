// The local OpenID Connect provider of tests/auth/oidc, run for one test over
// TLS on 127.0.0.1 at a free port, with a throwaway certificate made here, and
// the environment that points an automation run of the app (and the scripted
// browser it starts) at it.
import { execFile, spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { startApp } from './app.mjs';
import { freePort } from './webdriver.mjs';

const kProviderDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'auth', 'oidc');
const kScriptedBrowser = join(dirname(fileURLToPath(import.meta.url)), 'scripted-browser.mjs');
const kStartTimeoutMs = 20000;

// The writer these tests sign in as, the first the provider knows (tests/auth/oidc/server.mjs).
export const kWriter = {
  accountId: 'writer-0042',
  login: 'writer@example.test',
  password: 'correct horse',
  firstName: 'Imogen',
};
export const kClientId = 'PelmoraE2E0123456789abcdefghijkl';
const kSignInTimeoutMs = 45000;

async function makeCertificate(folder) {
  const certificate = join(folder, 'provider-cert.pem');
  const key = join(folder, 'provider-key.pem');
  await promisify(execFile)('openssl', [
    'req', '-x509', '-batch', '-nodes', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-days', '1',
    '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', key, '-out', certificate,
  ], { timeout: 20000 });
  return { certificate, key };
}

// Resolves with the port from the provider's ready line.
function readyPort(child) {
  return new Promise((resolve, reject) => {
    let output = '';
    let errors = '';
    const timer = setTimeout(() => fail(new Error('the provider did not start in time')), kStartTimeoutMs);
    const fail = (error) => {
      clearTimeout(timer);
      reject(new Error(`${error.message}\n${errors}`));
    };
    child.stderr.on('data', (chunk) => (errors += chunk));
    child.on('exit', (status) => fail(new Error(`the provider exited (${status})`)));
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const newline = output.indexOf('\n');
      if (newline < 0) return;
      clearTimeout(timer);
      try {
        resolve(JSON.parse(output.slice(0, newline)).port);
      } catch {
        fail(new Error(`unexpected ready line: ${output.slice(0, newline)}`));
      }
    });
  });
}

export async function startIdentityProvider() {
  if (!existsSync(join(kProviderDir, 'node_modules', 'oidc-provider'))) {
    throw new Error('the test identity provider is not installed: run scripts/install-deps.sh');
  }
  const folder = await mkdtemp(join(tmpdir(), 'pelmora-e2e-provider-'));
  let child;
  const close = async () => {
    if (child && child.exitCode === null && child.signalCode === null) {
      const exited = new Promise((resolve) => child.once('exit', resolve));
      child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    }
    await rm(folder, { recursive: true, force: true });
  };
  try {
    const { certificate, key } = await makeCertificate(folder);
    // Its standard input stays open while this test lives: the provider ends
    // when it closes, even if the test dies.
    child = spawn(process.execPath, [join(kProviderDir, 'server.mjs'), certificate, key, kClientId], {
      stdio: ['pipe', 'pipe', 'pipe'],
    });
    const port = await readyPort(child);
    const domain = `127.0.0.1:${port}`;
    return {
      domain,
      caFile: certificate,
      browserLog: join(folder, 'browser.log'),
      // What the app needs to sign in here, with the scripted browser.
      appEnv() {
        return {
          PELMORA_AUTOMATION_IDENTITY_PROVIDER: domain,
          PELMORA_AUTOMATION_IDENTITY_PROVIDER_CA_FILE: certificate,
          PELMORA_AUTOMATION_OAUTH_CLIENT_ID: kClientId,
          PELMORA_AUTOMATION_URL_OPENER: kScriptedBrowser,
          PELMORA_E2E_LOGIN: kWriter.login,
          PELMORA_E2E_PASSWORD: kWriter.password,
          PELMORA_E2E_BROWSER_LOG: join(folder, 'browser.log'),
        };
      },
      close,
    };
  } catch (error) {
    await close();
    throw error;
  }
}

// The app set to sign in at a provider of its own. Nothing answers at its
// analysis service's address: the credit balance asked for after sign-in
// fails at once on 127.0.0.1 instead of leaving the machine.
export async function startAppWithIdentityProvider() {
  const provider = await startIdentityProvider();
  try {
    const closedPort = await freePort();
    const app = await startApp({
      env: { ...provider.appEnv(), PELMORA_AUTOMATION_ANALYSIS_SERVICE_URL: `https://127.0.0.1:${closedPort}` },
    });
    return { provider, app };
  } catch (error) {
    await provider.close();
    throw error;
  }
}

// Runs the scripted browser on `url` as the app would (`env`: the
// provider's appEnv), for an address the writer opens by hand; answers how it ended.
export function runScriptedBrowser(url, env) {
  return new Promise((resolve, reject) => {
    const browser = spawn(process.execPath, [kScriptedBrowser, url], { env: { ...process.env, ...env }, stdio: 'ignore' });
    browser.on('error', reject);
    browser.on('exit', (status, signal) => resolve({ status, signal }));
  });
}

export async function browserLog(provider) {
  return readFile(provider.browserLog, 'utf8').catch(() => '(the scripted browser wrote nothing)');
}

// Clicks Sign in in a running app pointed at `provider` (its appEnv) and waits
// until the library greets the writer; answers the greeting.
export async function signInThroughBrowser(app, provider) {
  await app.session.waitFor('return document.querySelector(".signin-button") !== null;');
  await app.session.click(await app.session.findElement('.signin-button'));
  try {
    return await app.session.waitFor(
      `const title = document.querySelector('.page-title');
       return title && title.textContent.includes(arguments[0]) ? title.textContent : null;`,
      [kWriter.firstName],
      kSignInTimeoutMs,
    );
  } catch (error) {
    const shown = await app.session.execute('return document.body.innerText;').catch(() => null);
    throw new Error(`${error.message}\nwindow: ${JSON.stringify(shown)}\nbrowser:\n${await browserLog(provider)}`);
  }
}
