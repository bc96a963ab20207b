// A writer signs in to the real app against the local OpenID Connect provider:
// the sign-in screen, the Sign in button clicked through WebDriver, the
// scripted browser signing in at the provider and landing on the app's
// loopback listener (the fixed port 9742, held by a ctest lock), the library
// greeting the writer by first name, the store answering for that writer,
// and sign-out back to the sign-in screen.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { invoke, saveScreenshot, startApp } from './lib/app.mjs';
import { contrastFailuresInBothThemes } from './lib/contrast.mjs';
import {
  browserLog, kWriter, runScriptedBrowser, signInThroughBrowser, startAppWithIdentityProvider, startIdentityProvider,
} from './lib/identity-provider.mjs';
import { readKept, secretServiceAvailable } from './lib/kept-session.mjs';
import { clickText, kKeys, waitForText } from './lib/screen.mjs';
import { freePort } from './lib/webdriver.mjs';

const kEnglishTagline = 'Editorial analysis made for novelists, by novelists';
const kBrowserFailedWords =
  'Your browser could not be opened. To sign in, copy this address and open it in your browser. Pelmora carries on here once you have signed in.';

// The sign-in screen's state as the writer sees it.
const kReadSignInScreen = `
  const button = document.querySelector('.signin-button');
  const tagline = document.querySelector('.signin-tagline');
  if (!button || !tagline) return null;
  return {
    button: button.textContent,
    disabled: button.disabled,
    name: document.querySelector('.signin-name')?.textContent ?? null,
    tagline: tagline.firstChild?.nodeType === Node.TEXT_NODE ? tagline.firstChild.textContent : '',
  };`;

describe('signing in against the local identity provider', () => {
  let provider;
  let app;
  before(async () => {
    ({ provider, app } = await startAppWithIdentityProvider());
  });
  after(async () => {
    await app?.close();
    await provider?.close();
  });

  test('the app starts on the sign-in screen with the typed tagline', async () => {
    const screen = await app.session.waitFor(
      `const screen = (() => { ${kReadSignInScreen} })();
       return screen && screen.tagline === arguments[0] ? screen : null;`,
      [kEnglishTagline],
    );
    assert.deepEqual(screen, { button: 'Sign in', disabled: false, name: 'Pelmora', tagline: kEnglishTagline });
    assert.equal(await app.session.execute('return document.querySelector(".topbar");'), null);
    await saveScreenshot(app.session, 'sign-in-screen.png');
  });

  test('Sign in completes in the browser and shows the writer\'s library', async () => {
    const title = await signInThroughBrowser(app, provider);
    assert.match(title, new RegExp(`\\b${kWriter.firstName}\\b`));
    assert.match(await browserLog(provider), /^landed on localhost:9742\/callback \(200\)\npage heading: Sign-in complete$/m);
    assert.equal(await app.session.execute('return document.querySelector(".signin-screen");'), null);

    await saveScreenshot(app.session, 'signed-in-library.png');
  });

  test('the core holds the writer\'s session and the store answers for them', async () => {
    const state = await invoke(app.session, 'get_auth_state');
    assert.equal(state.ok, true);
    const claims = JSON.parse(Buffer.from(state.value.id_token.split('.')[1], 'base64url').toString('utf8'));
    assert.equal(claims.sub, kWriter.accountId);
    assert.deepEqual(await invoke(app.session, 'get_manuscripts', {}), { ok: true, value: [] });
  });

  test('the secret store keeps the token pair for the next start, and the page reads back only that', async (t) => {
    if (!secretServiceAvailable()) return t.skip('no Secret Service on this bus');
    const state = (await invoke(app.session, 'get_auth_state')).value;
    assert.deepEqual(JSON.parse(await readKept('session_tokens')), state);
    assert.notEqual(await readKept('refresh_token'), null);
    assert.deepEqual(await invoke(app.session, 'auth_read_stored_session'), { ok: true, value: state });
  });

  test('Sign out returns to the sign-in screen', async () => {
    await app.session.click(await app.session.findElement('.topbar-nav .topbar-link:last-child'));
    const screen = await app.session.waitFor(`return (() => { ${kReadSignInScreen} })();`);
    assert.equal(screen.button, 'Sign in');
    assert.equal(screen.disabled, false);
    assert.deepEqual(await invoke(app.session, 'get_manuscripts', {}), {
      ok: false,
      error: 'Not authenticated',
      errorType: 'string',
    });
    assert.deepEqual(await invoke(app.session, 'get_auth_state'), {
      ok: true,
      value: { access_token: null, id_token: null },
    });
    if (secretServiceAvailable()) {
      assert.equal(await readKept('session_tokens'), null);
      assert.equal(await readKept('refresh_token'), null);
    }
  });
});

describe('a browser that cannot be opened', () => {
  let provider;
  let app;
  before(async () => {
    // What xdg-open does as root, where Debian's Chromium will not start:
    // it ends with a failure at once.
    provider = await startIdentityProvider();
    const closedPort = await freePort();
    app = await startApp({
      env: {
        ...provider.appEnv(),
        PELMORA_AUTOMATION_URL_OPENER: 'false',
        PELMORA_AUTOMATION_ANALYSIS_SERVICE_URL: `https://127.0.0.1:${closedPort}`,
      },
    });
  });
  after(async () => {
    await app?.close();
    await provider?.close();
  });

  const kReadFallback = `
    const button = document.querySelector('.signin-button');
    const problem = document.querySelector('.signin-problem');
    const field = problem && problem.querySelector('.signin-address');
    return button && !button.disabled && field
      ? { button: button.textContent, words: problem.querySelector('p').textContent, address: field.value }
      : null;`;

  test('the screen says so in plain words and gives the address; a second press starts a fresh sign-in', async () => {
    const addresses = [];
    for (let press = 0; press < 2; press += 1) {
      await app.session.waitFor('const button = document.querySelector(".signin-button"); return !!button && !button.disabled;');
      await app.session.click(await app.session.findElement('.signin-button'));
      const shown = await app.session.waitFor(kReadFallback);
      assert.equal(shown.button, 'Sign in');
      assert.equal(shown.words, kBrowserFailedWords);
      assert.ok(shown.address.startsWith(`https://${provider.domain}/authorize?response_type=code&`), shown.address);
      addresses.push(shown.address);
    }
    assert.notEqual(addresses[0], addresses[1]);
  });

  test('Copy puts the address on the clipboard, and the address opened by hand signs the writer in', async () => {
    const { session } = app;
    const address = (await session.waitFor(kReadFallback)).address;
    await clickText(session, '.signin-copy', 'Copy');
    await waitForText(session, '.signin-copy', 'Copied');
    await saveScreenshot(session, 'sign-in-no-browser.png');
    assert.deepEqual(await contrastFailuresInBothThemes(session), { light: [], dark: [] });

    // Read back the way a writer would: pasted into a field of the window.
    await session.execute(`const pad = document.createElement('textarea');
      pad.id = 'paste-pad';
      pad.style.cssText = 'position: fixed; top: 0; left: 0; width: 400px; height: 40px; z-index: 1000;';
      document.body.append(pad);`);
    await session.sendKeys(await session.findElement('#paste-pad'), `${kKeys.control}v${kKeys.control}`);
    const pasted = await session.waitFor('const value = document.querySelector("#paste-pad").value; return value || null;');
    assert.equal(pasted, address);
    await session.execute('document.querySelector("#paste-pad").remove();');

    const opened = await runScriptedBrowser(pasted, provider.appEnv());
    assert.equal(opened.status, 0, await browserLog(provider));
    const title = await session.waitFor(
      `const title = document.querySelector('.page-title');
       return title && title.textContent.includes(arguments[0]) ? title.textContent : null;`,
      [kWriter.firstName],
    );
    assert.match(title, new RegExp(`\\b${kWriter.firstName}\\b`));
  });
});
