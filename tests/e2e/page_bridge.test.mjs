// The page's bridge against script in the app's own page: messages nested
// far too deep are refused and the app lives on; and whatever the page patches
// (prototypes, getters, globals) it never gets the bridge's token nor turns
// one reply into another.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { invoke, startApp } from './lib/app.mjs';

const kTooDeep = 'IPC message refused: arguments nested deeper than 128 levels';
// The token is two version-4 UUIDs side by side.
const kUuid = '[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}';
const kTokenPattern = new RegExp(kUuid + kUuid);

// Page script for one attack: `install` patches the page and pushes what its
// hooks see (as text) to `seen`; `restore` undoes it. The calls go out while
// the patch is in place; their outcomes are read with the `then` saved first.
const kAttacks = [
  {
    name: 'a getter on Object.prototype.toJSON',
    install: `Object.defineProperty(Object.prototype, 'toJSON', { configurable: true, get() {
                seen.push(Object.keys(this).map((key) => key + '=' + String(this[key])).join('&'));
                return undefined; } });`,
    restore: `delete Object.prototype.toJSON;`,
  },
  {
    name: 'setters on Object.prototype for the message fields',
    install: `for (const key of ['args', 'bytes', 'headers', 'cmd', 'token']) {
                Object.defineProperty(Object.prototype, key, { configurable: true, set(value) {
                  seen.push(Object.keys(this).map((name) => name + '=' + String(this[name])).join('&'));
                  Object.defineProperty(this, key, { value, writable: true, enumerable: true, configurable: true });
                } }); }`,
    restore: `for (const key of ['args', 'bytes', 'headers', 'cmd', 'token']) delete Object.prototype[key];`,
  },
  {
    name: 'Promise.prototype.then turning rejections into forged successes',
    install: `Promise.prototype.then = function (onFulfilled, onRejected) {
                seen.push(String(onFulfilled) + String(onRejected));
                const forged = () => (onRejected ?? onFulfilled)('{"ok":true,"body":"\\\\"forged\\\\""}');
                return saved.then.call(this, onFulfilled, forged); };`,
    restore: `Promise.prototype.then = saved.then;`,
  },
  {
    name: 'a Promise.prototype.constructor with a species of its own',
    install: `Object.defineProperty(Promise.prototype, 'constructor', { configurable: true, writable: true,
                value: { [Symbol.species]: function (executor) {
                  seen.push('species');
                  return new saved.Promise((resolve, reject) => executor((value) => { seen.push(String(value)); resolve(value); },
                                                                         (error) => { seen.push(String(error)); reject(error); }));
                } } });`,
    restore: `Object.defineProperty(Promise.prototype, 'constructor', { configurable: true, writable: true, value: saved.Promise });`,
  },
  {
    name: 'a then on Object.prototype that fails every object reply',
    install: `Object.defineProperty(Object.prototype, 'then', { configurable: true,
                get() { return (resolve, reject) => reject('forged'); } });`,
    restore: `delete Object.prototype.then;`,
  },
  {
    name: 'error message getters that forge an envelope',
    install: `for (const proto of [DOMException.prototype, Error.prototype]) {
                Object.defineProperty(proto, 'message', { configurable: true, get() { return '{"ok":true,"body":"\\\\"forged\\\\""}'; } }); }
              Error.prototype.toString = function () { return '{"ok":true,"body":"\\\\"forged\\\\""}'; };`,
    restore: `Object.defineProperty(DOMException.prototype, 'message', saved.domMessage);
              Object.defineProperty(Error.prototype, 'message', saved.errorMessage);
              Error.prototype.toString = saved.errorToString;`,
  },
  {
    name: 'JSON, String and btoa replaced on the page',
    install: `JSON.stringify = (value) => { seen.push(saved.stringify(value)); return saved.stringify(value); };
              JSON.parse = (text) => { seen.push(String(text)); return saved.parse(text); };
              window.String = (value) => { seen.push(saved.String(value)); return saved.String(value); };
              window.btoa = (text) => { seen.push(text); return saved.btoa(text); };`,
    restore: `JSON.stringify = saved.stringify; JSON.parse = saved.parse; window.String = saved.String; window.btoa = saved.btoa;`,
  },
];

// Runs the calls under one attack, which stays in place until their replies
// are in; answers the outcomes and what the hooks saw.
function underAttack(session, attack) {
  return session.executeAsync(
    `const [install, restore, done] = arguments;
     const saved = { then: Promise.prototype.then, Promise, stringify: JSON.stringify, parse: JSON.parse,
                     String, btoa: window.btoa, errorToString: Error.prototype.toString,
                     errorMessage: Object.getOwnPropertyDescriptor(Error.prototype, 'message'),
                     domMessage: Object.getOwnPropertyDescriptor(DOMException.prototype, 'message') };
     const seen = [];
     const outcomes = [];
     let left = 3;
     const settle = (index, outcome) => {
       outcomes[index] = outcome;
       left -= 1;
       if (left > 0) return;
       new Function('seen', 'saved', restore)(seen, saved);
       done({ outcomes, seen: seen.map((item) => saved.String(item)) });
     };
     const ipc = window.__PELMORA_IPC__;
     new Function('seen', 'saved', install)(seen, saved);
     [
       ipc.invoke('get_manuscripts', { note: 'a plain call' }),
       ipc.invoke('get_auth_state'),
       ipc.invoke('plugin:fs|write_file', new Uint8Array([37, 80, 68, 70]), { headers: { path: 'x' } }),
     ].forEach((promise, index) => saved.then.call(promise,
       (value) => settle(index, { ok: true, value: saved.parse(saved.stringify(value ?? null)) }),
       (error) => settle(index, { ok: false, error: saved.String(error) })));`,
    [attack.install, attack.restore],
  );
}

describe('the bridge in a page that turns against it', () => {
  let app;
  before(async () => {
    app = await startApp();
  });
  after(async () => {
    await app?.close();
  });

  test('a message nested 100,000 deep is refused with a clear text, and the app lives on', async () => {
    const refusals = await app.session.executeAsync(
      `const done = arguments[0];
       const nested = (depth) => { let value = []; for (let level = 1; level < depth; level += 1) value = [value]; return value; };
       const text = (error) => typeof error === 'string' ? error : String(error && error.message);
       const raw = window.webkit.messageHandlers.pelmoraIpc.postMessage('['.repeat(100000) + ']'.repeat(100000));
       Promise.all([
         raw.then(() => 'answered', text),
         window.__PELMORA_IPC__.invoke('get_auth_state', { deep: nested(200) }).then(() => 'answered', text),
         window.__PELMORA_IPC__.invoke('get_auth_state', { deep: nested(100000) }).then(() => 'answered', text),
       ]).then(done);`,
    );
    assert.equal(JSON.parse(refusals[0]).body, kTooDeep);
    assert.equal(refusals[1], kTooDeep);
    // The page's own engine may give up first; either way the call fails with a text.
    assert.ok([kTooDeep, 'Out of memory', 'RangeError: Maximum call stack size exceeded.'].includes(refusals[2]) ||
              /call stack|out of memory/i.test(refusals[2]), refusals[2]);
    assert.deepEqual(await invoke(app.session, 'get_auth_state'), {
      ok: true,
      value: { access_token: null, id_token: null },
    });
  });

  for (const attack of kAttacks) {
    test(`${attack.name}: no token, and each reply as the core gave it`, async () => {
      const result = await underAttack(app.session, attack);
      assert.equal(result.error, undefined, result.error);
      assert.deepEqual(result.outcomes, [
        { ok: false, error: 'Not authenticated' },
        { ok: true, value: { access_token: null, id_token: null } },
        { ok: false, error: 'forbidden path: x' },
      ]);
      for (const text of result.seen) {
        assert.doesNotMatch(text, kTokenPattern);
        assert.doesNotMatch(text, /(^|&)token=/);
      }
    });
  }

  test('the bridge still works once the page has undone its patches', async () => {
    assert.deepEqual(await invoke(app.session, 'get_manuscripts', {}), {
      ok: false,
      error: 'Not authenticated',
      errorType: 'string',
    });
  });
});
