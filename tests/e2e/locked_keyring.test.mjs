// A writer whose keyring is locked at the app's start, and who refuses to
// unlock it when the desktop asks: the app asks once, shows the sign-in
// screen, and leaves the kept session where it is for a later start.
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';

import { saveScreenshot, startApp } from './lib/app.mjs';
import { keepRefreshToken, keepSessionPair, secretServiceAvailable, unsignedIdToken } from './lib/kept-session.mjs';
import { until } from './lib/local-run.mjs';
import { freePort } from './lib/webdriver.mjs';

const run = promisify(execFile);
const kToolTimeoutMs = 10000;

function secretService(method, ...args) {
  return run('gdbus', ['call', '--session', '--dest', 'org.freedesktop.secrets', '--object-path',
    '/org/freedesktop/secrets', '--method', `org.freedesktop.Secret.Service.${method}`, ...args], { timeout: kToolTimeoutMs });
}

// The default keyring, locked as after a login without its password.
async function lockDefaultKeyring() {
  const { stdout } = await secretService('ReadAlias', 'default');
  const collection = /'([^']+)'/.exec(stdout)[1];
  await secretService('Lock', `['${collection}']`);
}

// The prompter that refuses; `prompts()` counts what it was asked.
function startRefusingPrompter() {
  const prompter = spawn(process.env.PELMORA_FAKE_KEYRING_PROMPTER, [], { stdio: ['ignore', 'pipe', 'inherit'] });
  let output = '';
  prompter.stdout.on('data', (chunk) => (output += chunk));
  const ready = new Promise((resolve, reject) => {
    prompter.on('exit', (status) => reject(new Error(`the prompter ended (${status}) before it was ready`)));
    prompter.stdout.on('data', () => output.includes('ready\n') && resolve());
  });
  return {
    ready,
    prompts: () => output.split('\n').filter((line) => line.startsWith('prompt ')),
    stop: () => prompter.kill(),
  };
}

// The items kept under "pelmora", locked or not, without unlocking anything.
async function keptAccounts() {
  const { stdout, stderr } = await run('secret-tool', ['search', '--all', 'service', 'pelmora'], { timeout: kToolTimeoutMs })
    .catch((error) => error);
  return [...`${stdout}${stderr}`.matchAll(/^attribute\.account = (.*)$/gm)].map((match) => match[1]).sort();
}

let prompter;
let app;
before(async () => {
  if (!secretServiceAvailable()) return;
  const idToken = unsignedIdToken({ sub: 'writer-0042', name: 'Imogen Vale', exp: Math.floor(Date.now() / 1000) + 3600 });
  await keepSessionPair('kept-access-token', idToken);
  await keepRefreshToken('kept-refresh-token');
  await lockDefaultKeyring();
  prompter = startRefusingPrompter();
  await prompter.ready;
});
after(async () => {
  await app?.close();
  prompter?.stop();
});

test('a start with a locked keyring asks once, and the refusal leads to the sign-in screen', async (t) => {
  if (!secretServiceAvailable()) return t.skip('no Secret Service on this bus');
  // Nothing answers at either service: the start reads only the keyring.
  const closedPort = await freePort();
  app = await startApp({
    env: {
      PELMORA_AUTOMATION_IDENTITY_PROVIDER: `127.0.0.1:${closedPort}`,
      PELMORA_AUTOMATION_ANALYSIS_SERVICE_URL: `https://127.0.0.1:${closedPort}`,
    },
  });
  // The sign-in screen shows once the start has read all it reads.
  await app.session.waitFor('const button = document.querySelector(".signin-button"); return !!button && !button.disabled;');
  // The prompter's line may still be on its way through the pipe.
  await until(() => prompter.prompts().length > 0, 5000, () => 'the keyring never asked');
  assert.deepEqual(prompter.prompts(), ['prompt password']);
  await saveScreenshot(app.session, 'locked-keyring-sign-in.png');

  assert.deepEqual(await keptAccounts(), ['refresh_token', 'session_tokens'], 'the kept session stays for a later start');
});
