// The desktop entry that `make run` writes for the app's "pelmora://" URLs
// (scripts/install-url-handler.sh), for program paths with and without
// spaces and the Exec line's reserved characters: `xdg-open` on a machine
// whose desktop it does not recognise (it splits the Exec line itself, at
// spaces, quotes and all) runs the app with the URL as its only argument;
// so does GLib's launcher, which reads the line as the Desktop Entry format
// says; and desktop-file-validate finds nothing to fault.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { chmod, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { openThroughDesktop } from './lib/desktop.mjs';
import { until } from './lib/local-run.mjs';

const kInstall = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'install-url-handler.sh');
const kUrl = 'pelmora://payment-success';

function run(program, args, env) {
  return new Promise((resolve) => {
    execFile(program, args, { env, timeout: 30000 }, (error, stdout, stderr) =>
      resolve({ status: error ? (error.code ?? error.signal) : 0, stdout, stderr }));
  });
}

let root;
before(async () => {
  root = await mkdtemp(join(tmpdir(), 'pelmora-desktop-entry-'));
});
after(async () => {
  await rm(root, { recursive: true, force: true });
});

// A stand-in for the app at `folder`/pelmora that writes its arguments, one a
// line, to the file ARGS_OUT names; and a home of its own to install into.
async function setUp(name, folder, dataFolder = 'data') {
  const base = join(root, name);
  const program = join(base, folder, 'pelmora');
  await mkdir(dirname(program), { recursive: true });
  await writeFile(program, '#!/bin/sh\nprintf \'%s\\n\' "$@" > "$ARGS_OUT"\n');
  await chmod(program, 0o755);
  const argsOut = join(base, 'args');
  const env = {
    ...process.env, XDG_DATA_HOME: join(base, dataFolder), XDG_CONFIG_HOME: join(base, 'config'), ARGS_OUT: argsOut,
  };
  const installed = await run('bash', [kInstall, program], env);
  assert.equal(installed.status, 0, installed.stderr);
  const entry = join(env.XDG_DATA_HOME, 'applications', 'com.pelmora.desktop.desktop');
  const execLine = (await readFile(entry, 'utf8')).match(/^Exec=(.*)$/m)[1];
  // What the program was given: null until it has run.
  const received = async () => (await readFile(argsOut, 'utf8').catch(() => null))?.split('\n').slice(0, -1) ?? null;
  const receivedOnce = async () => {
    await until(async () => (await received()) !== null, 10000, () => `${program} did not run`);
    const args = await received();
    await rm(argsOut);
    return args;
  };
  return { program, env, entry, execLine, receivedOnce };
}

describe('the app at a path every reader takes as written', () => {
  test('the Exec line names it as it stands, and both launchers run it with the URL', async () => {
    const app = await setUp('plain', 'build/src/platform');
    assert.equal(app.execLine, `${app.program} %u`);
    assert.equal((await run('desktop-file-validate', [app.entry], app.env)).status, 0);
    assert.equal((await openThroughDesktop(kUrl, app.env)).status, 0);
    assert.deepEqual(await app.receivedOnce(), [kUrl]);
    assert.equal((await run('gio', ['launch', app.entry, kUrl], app.env)).status, 0);
    assert.deepEqual(await app.receivedOnce(), [kUrl]);
  });
});

describe('the app at a path with spaces or reserved characters', () => {
  for (const folder of ['my builds/pelmora', 'q"uo`te$d\\back', 'per%cent', 'eq=ual', "tilde~'s (x) & more"]) {
    test(`${JSON.stringify(folder)}: both launchers run it with the URL, through a link of plain name`, async () => {
      const app = await setUp(folder.replace(/\W/g, '_'), folder);
      const link = join(app.env.XDG_DATA_HOME, 'com.pelmora.desktop', 'pelmora');
      assert.equal(app.execLine, `${link} %u`);
      assert.equal((await run('desktop-file-validate', [app.entry], app.env)).status, 0);
      const opened = await openThroughDesktop(kUrl, app.env);
      assert.equal(opened.status, 0, opened.stderr);
      assert.deepEqual(await app.receivedOnce(), [kUrl]);
      assert.equal((await run('gio', ['launch', app.entry, kUrl], app.env)).status, 0);
      assert.deepEqual(await app.receivedOnce(), [kUrl]);
    });
  }

  test('a later install at a plain path drops the link', async () => {
    const app = await setUp('relinked', 'my builds');
    const plainProgram = join(root, 'relinked', 'plain', 'pelmora');
    await mkdir(dirname(plainProgram), { recursive: true });
    await writeFile(plainProgram, '#!/bin/sh\nprintf \'%s\\n\' "$@" > "$ARGS_OUT"\n', { mode: 0o755 });
    assert.equal((await run('bash', [kInstall, plainProgram], app.env)).status, 0);
    await assert.rejects(readFile(join(app.env.XDG_DATA_HOME, 'com.pelmora.desktop', 'pelmora')));
    assert.equal((await openThroughDesktop(kUrl, app.env)).status, 0);
    assert.deepEqual(await app.receivedOnce(), [kUrl]);
  });
});

// Where no link of plain name can be made (the data folder's own path has a
// space), the Exec line quotes the path as the format asks, which a launcher
// that follows the format runs.
describe('the app and its data folder both at paths with reserved characters', () => {
  for (const [folder, quoted] of [
    ['my builds', '"ROOT/my builds/pelmora"'],
    ['q"uo`te$d\\back', '"ROOT/q\\\\"uo\\\\`te\\\\$d\\\\\\\\back/pelmora"'],
    ["tilde~'s (x)", '"ROOT/tilde~\'s (x)/pelmora"'],
    ['per%cent', 'ROOT/per%%cent/pelmora'],
  ]) {
    test(`${JSON.stringify(folder)}: Exec=${quoted} %u`, async () => {
      const name = `quoted-${folder.replace(/\W/g, '_')}`;
      const app = await setUp(name, folder, 'my data');
      assert.equal(app.execLine, `${quoted.replace('ROOT', join(root, name))} %u`);
      assert.equal((await run('desktop-file-validate', [app.entry], app.env)).status, 0);
      // GLib looks for the program before it expands "%%", so it cannot run a path holding "%".
      if (folder.includes('%')) return;
      assert.equal((await run('gio', ['launch', app.entry, kUrl], app.env)).status, 0);
      assert.deepEqual(await app.receivedOnce(), [kUrl]);
    });
  }
});
