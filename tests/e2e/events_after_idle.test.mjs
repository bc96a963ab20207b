// Replies and events that reach the page after it has sent nothing for a
// while: WebKit lets its own script context for the page's messages go after
// about ten idle seconds, and the bridge must keep answering without touching
// it. The sign-in with port 9742 taken is the quickest way there: each click
// on Sign in ends in an `auth-error` event. The app runs under memcheck, so a
// reply that frees or reads memory WebKit still owns is caught even when it
// happens not to crash.
import assert from 'node:assert/strict';
import net from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, before, test } from 'node:test';

import { invoke, listenInPage, startApp } from './lib/app.mjs';
import { memcheckRun, memoryErrors } from './lib/memcheck.mjs';

const kLoopbackPort = 9742;
// Longer than WebKit keeps an idle page's script context.
const kIdleMs = 15000;
// Everything is slower under memcheck.
const kStepTimeoutMs = 60000;

function holdPort(port) {
  return new Promise((resolve, reject) => {
    const server = net.createServer((socket) => socket.destroy());
    server.on('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

async function clickSignInAndWaitForError(app, errorsBefore) {
  await app.session.waitFor(
    `const button = document.querySelector('.signin-button');
     return button && !button.disabled && button.textContent === 'Sign in';`,
    [],
    kStepTimeoutMs,
  );
  await app.session.click(await app.session.findElement('.signin-button'));
  await app.session.waitFor('return (window.__received || []).length > arguments[0];', [errorsBefore], kStepTimeoutMs);
}

let portHolder;
let memcheck;
let app;
before(async () => {
  portHolder = await holdPort(kLoopbackPort);
  memcheck = await memcheckRun();
  // "true" stands in for the browser: the authorize page is opened nowhere.
  app = await startApp({
    binary: memcheck.binary,
    env: { ...memcheck.env, PELMORA_AUTOMATION_URL_OPENER: 'true' },
    readyTimeoutMs: 120000,
  });
});
after(async () => {
  await app?.close();
  await memcheck?.remove();
  await new Promise((resolve) => (portHolder ? portHolder.close(resolve) : resolve()));
});

test('two events after a long idle page both arrive, with no memory error on the way', async () => {
  assert.equal(typeof (await listenInPage(app.session, 'auth-error')), 'number');
  await app.session.waitFor('return document.querySelector(".signin-button") !== null;', [], kStepTimeoutMs);
  await sleep(kIdleMs);

  await clickSignInAndWaitForError(app, 0);
  await sleep(3000);
  await clickSignInAndWaitForError(app, 1);

  const errors = await app.session.execute('return window.__received.map((message) => message.payload);');
  assert.equal(errors.length, 2);
  for (const error of errors) assert.match(error, /^Failed to start auth listener on :9742 — /);
  assert.deepEqual(await invoke(app.session, 'get_auth_state'), {
    ok: true,
    value: { access_token: null, id_token: null },
  });

  await app.close();
  app = null;
  // The bridge's replies, and a script engine torn down under them.
  assert.deepEqual(await memoryErrors(memcheck.folder, /pelmora::platform::|JSC::VM::~VM/), []);
});
