// The desktop shell driven end to end: the interface files, the bridge, the
// capability set, the plugins' scopes, URL delivery, start-up failure and the
// window's size.
import assert from 'node:assert/strict';
import { mkdir, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { join, relative } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { invoke, listenInPage, makeDataHome, runApp, startApp } from './lib/app.mjs';

async function listFiles(folder) {
  const entries = await readdir(folder, { recursive: true, withFileTypes: true });
  return entries.filter((entry) => entry.isFile()).map((entry) => join(entry.parentPath ?? entry.path, entry.name));
}

describe('one running app', () => {
  let app;
  before(async () => {
    app = await startApp();
  });
  after(async () => {
    await app?.close();
  });

  test('serves the start page for "/", "/index.html" and unknown paths', async () => {
    const pages = await app.session.executeAsync(
      `const done = arguments[0];
       Promise.all(['/', '/index.html', '/no/such/script.js'].map((path) =>
         fetch(path).then(async (response) => ({
           text: await response.text(),
           type: response.headers.get('Content-Type'),
           csp: response.headers.get('Content-Security-Policy'),
         })))).then(done, (error) => done(String(error)));`,
    );
    const startPage = await readFile(join(process.env.PELMORA_INTERFACE_FILES_DIR, 'index.html'), 'utf8');
    for (const page of pages) {
      assert.equal(page.text, startPage);
      assert.match(page.type, /^text\/html/);
      assert.equal(page.csp, null);
    }
  });

  test('serves every interface file byte for byte', async () => {
    const folder = process.env.PELMORA_INTERFACE_FILES_DIR;
    for (const file of await listFiles(folder)) {
      const path = '/' + relative(folder, file).split('\\').join('/');
      const served = await app.session.executeAsync(
        `const [path, done] = arguments;
         fetch(path).then((response) => response.arrayBuffer()).then(
           (buffer) => done(Array.from(new Uint8Array(buffer))), (error) => done(String(error)));`,
        [path],
      );
      assert.deepEqual(Buffer.from(served), await readFile(file), path);
    }
  });

  test('core commands answer through the bridge with plain-text errors', async () => {
    assert.deepEqual(await invoke(app.session, 'get_manuscripts', {}), {
      ok: false,
      error: 'Not authenticated',
      errorType: 'string',
    });
    assert.deepEqual(await invoke(app.session, 'nope', {}), {
      ok: false,
      error: 'Command nope not found',
      errorType: 'string',
    });
    assert.deepEqual(await invoke(app.session, 'get_auth_state'), {
      ok: true,
      value: { access_token: null, id_token: null },
    });
  });

  test('plugin commands outside the capability set are refused', async () => {
    for (const command of ['plugin:fs|read', 'plugin:fs|seek', 'plugin:store|delete', 'plugin:process|exit']) {
      const reply = await invoke(app.session, command, {});
      assert.deepEqual(reply, { ok: false, error: `Command ${command} not allowed by ACL`, errorType: 'string' });
    }
    const unimplemented = await invoke(app.session, 'plugin:window|title', {});
    assert.equal(unimplemented.error, 'Command plugin:window|title not found');
  });

  test('the opener refuses URLs outside its scope', async () => {
    assert.deepEqual(await invoke(app.session, 'plugin:opener|open_url', { url: 'file:///etc/passwd' }), {
      ok: false,
      error: 'Not allowed to open url file:///etc/passwd',
      errorType: 'string',
    });
  });

  test('file commands refuse paths no dialog returned', async () => {
    const target = join(app.dataHome, 'report.pdf');
    const write = await invoke(app.session, 'plugin:fs|write_file', { __bytes: [37, 80, 68, 70] }, {
      headers: { path: encodeURIComponent(target) },
    });
    assert.deepEqual(write, { ok: false, error: `forbidden path: ${target}`, errorType: 'string' });
    const remove = await invoke(app.session, 'plugin:fs|remove', { path: target });
    assert.equal(remove.error, `forbidden path: ${target}`);
  });

  test('the page cannot emit the URL-delivery event', async () => {
    const reply = await invoke(app.session, 'plugin:event|emit', {
      event: 'deep-link://new-url',
      payload: ['pelmora://payment-success'],
    });
    assert.equal(reply.ok, false);
  });

  test('the window opens at 1440 × 1080 and stays at least 1100 × 700', async () => {
    const inner = await app.session.execute('return [window.innerWidth, window.innerHeight, document.title];');
    assert.deepEqual(inner, [1440, 1080, 'Pelmora']);
    await app.session.setWindowRect({ width: 800, height: 600 });
    const shrunk = await app.session.waitFor(
      'return window.innerWidth < 1440 ? [window.innerWidth, window.innerHeight] : null;',
    );
    assert.deepEqual(shrunk, [1100, 700]);
    await app.session.setWindowRect({ width: 1440, height: 1080 });
  });

  test('a second launch with a payment URL reaches the page and exits 0', async () => {
    assert.equal(typeof (await listenInPage(app.session, 'payment-success')), 'number');
    const second = await runApp(['pelmora://payment-success'], app.env);
    assert.equal(second.status, 0, second.stderr);
    const received = await app.session.waitFor('return window.__received.length ? window.__received : null;');
    assert.equal(received.length, 1);
    assert.equal(received[0].event, 'payment-success');
    assert.equal(received[0].payload, null);
  });

  test("the background's circles take the accent of the theme in force; the gold one stays", async () => {
    // The colour at the middle of each circle's canvas, as drawn (red, green, blue).
    const middles = () =>
      app.session.execute(`return [...document.querySelectorAll('[data-testid="animated-background"] canvas')].map((canvas) => {
        const pixel = canvas.getContext('2d').getImageData(canvas.width / 2, canvas.height / 2, 1, 1).data;
        return [pixel[0], pixel[1], pixel[2]];
      });`);
    // A faint pixel loses a few levels of its colour to premultiplied storage.
    const near = (shown, wanted) => shown.every((value, channel) => Math.abs(value - wanted[channel]) <= 8);
    const light = await middles();
    assert.ok(near(light[0], [104, 73, 201]) && near(light[1], [212, 168, 83]) && near(light[2], [104, 73, 201]), JSON.stringify(light));
    await app.session.execute("document.documentElement.setAttribute('data-theme', 'dark');");
    try {
      let dark = await middles();
      for (let attempt = 0; attempt < 50 && !near(dark[0], [169, 147, 245]); ++attempt) {
        await new Promise((resolve) => setTimeout(resolve, 100));
        dark = await middles();
      }
      assert.ok(near(dark[0], [169, 147, 245]) && near(dark[1], [212, 168, 83]) && near(dark[2], [169, 147, 245]), JSON.stringify(dark));
    } finally {
      await app.session.execute("document.documentElement.removeAttribute('data-theme');");
    }
  });

  test('a screenshot of the window shows the page', async () => {
    const folder = join(process.cwd(), 'out');
    await mkdir(folder, { recursive: true });
    const png = await app.session.screenshot();
    assert.ok(png.length > 1000);
    await writeFile(join(folder, 'main-window.png'), png);
  });
});

test('a URL that started the app waits until the page listens', async () => {
  const app = await startApp({ urls: ['pelmora://payment-cancel?session=1'] });
  try {
    await listenInPage(app.session, 'payment-cancel');
    const received = await app.session.waitFor('return window.__received.length ? window.__received : null;');
    assert.deepEqual(
      received.map((message) => [message.event, message.payload]),
      [['payment-cancel', null]],
    );
  } finally {
    await app.close();
  }
});

test('writes go to the path the save dialog returned, replacing the old file', async () => {
  const dataHome = await makeDataHome();
  const target = join(dataHome, 'Mein Roman – standard.pdf');
  const app = await startApp({ dataHome, dialogReply: target });
  try {
    const picked = await invoke(app.session, 'plugin:dialog|save', {
      options: { filters: [{ name: 'PDF', extensions: ['pdf'] }], defaultPath: 'Mein Roman – standard.pdf' },
    });
    assert.deepEqual(picked, { ok: true, value: target });
    for (const body of [[1, 2, 3, 4, 5], [9, 8]]) {
      const written = await invoke(app.session, 'plugin:fs|write_file', { __bytes: body }, {
        headers: { path: encodeURIComponent(target) },
      });
      assert.deepEqual(written, { ok: true, value: null });
      assert.deepEqual([...(await readFile(target))], body);
    }
    const leftovers = (await readdir(dataHome)).filter((name) => name.startsWith('.'));
    assert.deepEqual(leftovers, []);
    assert.deepEqual(await invoke(app.session, 'plugin:fs|remove', { path: target }), { ok: true, value: null });
  } finally {
    await app.close();
  }
});

test('a data folder blocked by a file ends start-up with an error', async () => {
  const dataHome = await makeDataHome();
  try {
    await writeFile(join(dataHome, 'com.pelmora.desktop'), 'not a folder');
    const run = await runApp([], { ...process.env, XDG_DATA_HOME: dataHome });
    assert.notEqual(run.status, 0);
    assert.match(run.stderr, /^Failed to setup app: .+$/m);
  } finally {
    await rm(dataHome, { recursive: true, force: true });
  }
});
