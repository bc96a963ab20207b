// A writer whose keyring is locked when the app reaches for the kept session:
// the desktop asks once to unlock it. Refused at the start, the sign-in screen
// shows and the kept session stays for a later start; refused at sign-out,
// the writer is signed out of this run and told that the saved sign-in stays
// until the next start (sign_out_holds.test.mjs follows it there); accepted
// at sign-out, both kept items go. The tests run in order on one
// keyring, each leaving it as the next one wants it.
import assert from 'node:assert/strict';
import { afterEach, before, test } from 'node:test';

import { invoke, saveScreenshot, startApp } from './lib/app.mjs';
import { keepRefreshToken, keepSessionPair, secretServiceAvailable, unsignedIdToken } from './lib/kept-session.mjs';
import { keptAccounts, lockDefaultKeyring, startPrompter } from './lib/keyring.mjs';
import { freePort } from './lib/webdriver.mjs';

const kKeptAccounts = ['refresh_token', 'session_tokens'];
const kSignedOutKept =
  'You are signed out, but your saved sign-in could not be removed from the system keyring yet. Pelmora will not use it again, and removes it the next time it starts.';

// Nothing answers at either service: the app reads only the keyring.
async function startOffline() {
  const closedPort = await freePort();
  return startApp({
    env: {
      PELMORA_AUTOMATION_IDENTITY_PROVIDER: `127.0.0.1:${closedPort}`,
      PELMORA_AUTOMATION_ANALYSIS_SERVICE_URL: `https://127.0.0.1:${closedPort}`,
    },
  });
}

const waitForSignedIn = (session) => session.waitFor('return !!document.querySelector(".topbar");');
const waitForSignInScreen = (session) =>
  session.waitFor('const button = document.querySelector(".signin-button"); return !!button && !button.disabled;');
const signOut = async (session) => session.click(await session.findElement('.topbar-nav .topbar-link:last-child'));
const notice = (session) =>
  session.execute('const notice = document.querySelector(".signout-notice span"); return notice && notice.textContent;');

let prompter;
let app;
before(async () => {
  if (!secretServiceAvailable()) return;
  const idToken = unsignedIdToken({ sub: 'writer-0042', name: 'Imogen Vale', exp: Math.floor(Date.now() / 1000) + 3600 });
  await keepSessionPair('kept-access-token', idToken);
  await keepRefreshToken('kept-refresh-token');
});
afterEach(async () => {
  await app?.close();
  app = undefined;
  await prompter?.stop();
  prompter = undefined;
});

test('a sign-out whose unlock is refused asks once, signs the writer out and says the saved sign-in stays for now', async (t) => {
  if (!secretServiceAvailable()) return t.skip('no Secret Service on this bus');
  // The keyring is still unlocked: the start restores the kept session.
  app = await startOffline();
  await waitForSignedIn(app.session);
  await lockDefaultKeyring();
  prompter = await startPrompter();

  await signOut(app.session);
  await waitForSignInScreen(app.session);
  assert.equal(await notice(app.session), kSignedOutKept);
  await prompter.waitForPrompts(1);
  assert.deepEqual(prompter.prompts(), ['prompt password']);
  await saveScreenshot(app.session, 'locked-keyring-sign-out.png');

  const signedOut = await invoke(app.session, 'get_manuscripts', {});
  assert.deepEqual(signedOut, { ok: false, error: 'Not authenticated', errorType: 'string' }, 'the core has ended its session');
  assert.deepEqual(await keptAccounts(), kKeptAccounts);
});

test('a start with a locked keyring asks once, and the refusal leads to the sign-in screen', async (t) => {
  if (!secretServiceAvailable()) return t.skip('no Secret Service on this bus');
  await lockDefaultKeyring();
  prompter = await startPrompter();
  app = await startOffline();
  // The sign-in screen shows once the start has read all it reads.
  await waitForSignInScreen(app.session);
  await prompter.waitForPrompts(1);
  assert.deepEqual(prompter.prompts(), ['prompt password']);
  await saveScreenshot(app.session, 'locked-keyring-sign-in.png');

  assert.deepEqual(await keptAccounts(), kKeptAccounts, 'the kept session stays for a later start');
});

test('a sign-out whose unlock is accepted asks once and removes both kept items', async (t) => {
  if (!secretServiceAvailable()) return t.skip('no Secret Service on this bus');
  await lockDefaultKeyring();
  prompter = await startPrompter(process.env.PELMORA_TEST_KEYRING_PASSWORD);
  // The start asks, the writer unlocks, the kept session is restored.
  app = await startOffline();
  await waitForSignedIn(app.session);
  await prompter.waitForPrompts(1);
  await lockDefaultKeyring();

  await signOut(app.session);
  await waitForSignInScreen(app.session);
  assert.equal(await notice(app.session), null);
  assert.deepEqual(prompter.prompts(), ['prompt password', 'prompt password'], 'one prompt at the start, one at sign-out');
  assert.deepEqual(await keptAccounts(), []);
});
