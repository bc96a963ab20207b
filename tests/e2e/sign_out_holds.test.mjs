// A sign-out the keyring refused holds: the writer signed out while the
// keyring was locked and its unlock refused, so the kept sign-in stayed; the
// next start removes it instead of adopting it (asking once to unlock a
// locked keyring) and shows the sign-in screen, also when another writer
// signed in meanwhile and the keyring refused to keep theirs. A later
// sign-in the keyring keeps replaces the first writer's for good. Real
// sign-ins at the stand-ins of `make run`; the tests leave the keyring
// unlocked and empty, as they find it.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';

import { secretServiceAvailable } from './lib/kept-session.mjs';
import { keptAccounts, lockDefaultKeyring, startPrompter, unlockDefaultKeyring } from './lib/keyring.mjs';
import { kStandInWriters, startLocalRun } from './lib/local-run.mjs';

const [kFirst, kSecond] = kStandInWriters;
const kKeptAccounts = ['refresh_token', 'session_tokens'];

const waitForSignInScreen = (session) =>
  session.waitFor('const button = document.querySelector(".signin-button"); return !!button && !button.disabled;', [], 30000);
const signOut = async (session) => session.click(await session.findElement('.topbar-nav .topbar-link:last-child'));
const noticeShown = (session) => session.execute('return !!document.querySelector(".signout-notice");');

let run;
let prompter;
afterEach(async () => {
  await prompter?.stop();
  prompter = undefined;
  await run?.close();
  run = undefined;
});

// The first writer signs in, the keyring is locked, and the writer refuses
// to unlock it at sign-out: signed out all the same, both items stay.
async function signOutRefused() {
  run = await startLocalRun({ writer: kFirst });
  await run.signIn();
  assert.deepEqual(await keptAccounts(), kKeptAccounts);
  await lockDefaultKeyring();
  prompter = await startPrompter();
  await signOut(run.session);
  await waitForSignInScreen(run.session);
  assert.equal(await noticeShown(run.session), true);
  await prompter.waitForPrompts(1);
  await prompter.stop();
  prompter = undefined;
  assert.deepEqual(await keptAccounts(), kKeptAccounts);
}

test('the next start removes the signed-out writer\'s kept sign-in and shows the sign-in screen', async (t) => {
  if (!secretServiceAvailable()) return t.skip('no Secret Service on this bus');
  for (const { keyring, prompts } of [
    { keyring: 'unlocked by then', prompts: [] },
    { keyring: 'still locked, unlocked at the one prompt', prompts: ['prompt password'] },
  ]) {
    await signOutRefused();
    if (prompts.length === 0) await unlockDefaultKeyring();
    prompter = await startPrompter(process.env.PELMORA_TEST_KEYRING_PASSWORD);
    run = await run.restart();
    await waitForSignInScreen(run.session);
    await prompter.waitForPrompts(prompts.length);
    assert.deepEqual(prompter.prompts(), prompts, keyring);
    assert.deepEqual(await keptAccounts(), [], keyring);
    assert.equal((await run.invoke('get_manuscripts')).error, 'Not authenticated', keyring);
    await prompter.stop();
    prompter = undefined;
    await run.close();
    run = undefined;
  }
});

test('another writer who signs in meanwhile: the first writer\'s sign-in is never adopted', async (t) => {
  if (!secretServiceAvailable()) return t.skip('no Secret Service on this bus');
  for (const { keyring, unlocked, nextStart } of [
    // The second writer is signed in for that run only; the first one's items stay until the next start.
    { keyring: 'refused again at the second sign-in', unlocked: false, nextStart: 'sign-in' },
    // Kept, the second writer's sign-in replaces the first one's.
    { keyring: 'unlocked at the second sign-in', unlocked: true, nextStart: 'restored' },
  ]) {
    await signOutRefused();
    // A start with the keyring still locked, its unlock refused: the sign-in screen.
    prompter = await startPrompter();
    run = await run.restart({ writer: kSecond });
    await waitForSignInScreen(run.session);
    await prompter.waitForPrompts(1);
    if (unlocked) {
      await prompter.stop();
      prompter = await startPrompter(process.env.PELMORA_TEST_KEYRING_PASSWORD);
    }
    assert.match(await run.signIn(), /\bTobias\b/, keyring);
    await prompter.waitForPrompts(unlocked ? 1 : 2);
    await prompter.stop();
    prompter = undefined;

    if (!unlocked) await unlockDefaultKeyring();
    run = await run.restart({ writer: kSecond });
    if (nextStart === 'sign-in') {
      await waitForSignInScreen(run.session);
      assert.deepEqual(await keptAccounts(), [], keyring);
    } else {
      assert.equal(await run.waitForLibrary(), 'restored', keyring);
      assert.match(await run.session.execute('return document.querySelector(".page-title").textContent;'), /\bTobias\b/);
      assert.deepEqual(await keptAccounts(), kKeptAccounts, keyring);
      await signOut(run.session);
      await waitForSignInScreen(run.session);
      assert.deepEqual(await keptAccounts(), [], keyring);
    }
    await run.close();
    run = undefined;
  }
});
