// The desktop entry that `make run` writes for the desktop's menu and the
// app's "pelmora://" URLs (scripts/install-url-handler.sh), for program paths
// with and without spaces and the Exec line's reserved characters, with and
// without arguments of their own: `xdg-open` on a machine whose desktop it
// does not recognise (it splits the Exec line itself, at spaces, quotes and
// all) runs the program with its arguments and the URL; so does GLib's
// launcher, which reads the line as the Desktop Entry format says; and
// desktop-file-validate finds nothing to fault. The entry of a build for the
// local stand-ins runs the run script, which starts them; that of a build
// for the real services runs the app itself.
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
// `extraArgs`, paths in that folder, are installed as the program's own
// arguments.
async function setUp(name, folder, { dataFolder = 'data', extraArgs = [] } = {}) {
  const base = join(root, name);
  const program = join(base, folder, 'pelmora');
  await mkdir(dirname(program), { recursive: true });
  await writeFile(program, '#!/bin/sh\nprintf \'%s\\n\' "$@" > "$ARGS_OUT"\n');
  await chmod(program, 0o755);
  const argsOut = join(base, 'args');
  const env = {
    ...process.env, XDG_DATA_HOME: join(base, dataFolder), XDG_CONFIG_HOME: join(base, 'config'), ARGS_OUT: argsOut,
  };
  const programArgs = extraArgs.map((arg) => join(base, folder, arg));
  const installed = await run('bash', [kInstall, program, ...programArgs], env);
  assert.equal(installed.status, 0, installed.stderr);
  const entry = join(env.XDG_DATA_HOME, 'applications', 'com.pelmora.desktop.desktop');
  const execLine = (await readFile(entry, 'utf8')).match(/^Exec=(.*)$/m)[1];
  return { program, programArgs, env, entry, execLine, receivedOnce: () => receivedOnce(argsOut, program) };
}

// What the program was given, once it has run.
async function receivedOnce(argsOut, program) {
  const received = async () => (await readFile(argsOut, 'utf8').catch(() => null))?.split('\n').slice(0, -1) ?? null;
  await until(async () => (await received()) !== null, 30000, () => `${program} did not run`);
  const args = await received();
  await rm(argsOut);
  return args;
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
    test(`${JSON.stringify(folder)}: both launchers run it with the URL, through a launcher of plain name`, async () => {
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

  test('a later install at a plain path drops the launcher', async () => {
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
      const app = await setUp(name, folder, { dataFolder: 'my data' });
      assert.equal(app.execLine, `${quoted.replace('ROOT', join(root, name))} %u`);
      assert.equal((await run('desktop-file-validate', [app.entry], app.env)).status, 0);
      // GLib looks for the program before it expands "%%", so it cannot run a path holding "%".
      if (folder.includes('%')) return;
      assert.equal((await run('gio', ['launch', app.entry, kUrl], app.env)).status, 0);
      assert.deepEqual(await app.receivedOnce(), [kUrl]);
    });
  }
});

// A program installed with arguments of its own (the run script with its
// build folder): each reader runs it with them, then the URL.
describe('a program with arguments of its own', () => {
  for (const folder of ['plain/scripts', 'my builds/scripts', "tilde~'s (x) & \"more\""]) {
    test(`${JSON.stringify(folder)}: both launchers run it with its arguments and the URL`, async () => {
      const app = await setUp(`args-${folder.replace(/\W/g, '_')}`, folder, { extraArgs: ['build'] });
      const launcher = join(app.env.XDG_DATA_HOME, 'com.pelmora.desktop', 'pelmora');
      assert.equal(app.execLine, folder === 'plain/scripts' ? `${app.program} ${app.programArgs[0]} %u` : `${launcher} %u`);
      assert.equal((await run('desktop-file-validate', [app.entry], app.env)).status, 0);
      const opened = await openThroughDesktop(kUrl, app.env);
      assert.equal(opened.status, 0, opened.stderr);
      assert.deepEqual(await app.receivedOnce(), [...app.programArgs, kUrl]);
      assert.equal((await run('gio', ['launch', app.entry, kUrl], app.env)).status, 0);
      assert.deepEqual(await app.receivedOnce(), [...app.programArgs, kUrl]);
    });
  }
});

// What `make run` installs, in a build folder whose app (a stand-in) writes
// what it was given, and whether it runs beside the local stand-ins: their
// settings file, there while they run.
describe('the entry of the run script', () => {
  const kRunScript = join(dirname(kInstall), 'run-app.sh');
  for (const services of ['ON', 'OFF']) {
    test(`a build with PELMORA_LOCAL_SERVICES=${services}: make run, the menu and the browser's return alike`, async () => {
      const base = join(root, `run-script-${services}`);
      const build = join(base, 'build');
      const program = join(build, 'src', 'platform', 'pelmora');
      const argsOut = join(base, 'args');
      await mkdir(dirname(program), { recursive: true });
      await writeFile(join(build, 'CMakeCache.txt'), `PELMORA_LOCAL_SERVICES:BOOL=${services}\n`);
      await writeFile(program, `#!/bin/sh
{ for argument in "$@"; do printf '%s\\n' "$argument"; done
  if [ -f "$PELMORA_LOCAL_SERVICES_FILE" ]; then echo "beside the stand-ins"; fi; } > "$ARGS_OUT"
`, { mode: 0o755 });
      const env = {
        ...process.env, XDG_DATA_HOME: join(base, 'data'), XDG_CONFIG_HOME: join(base, 'config'), ARGS_OUT: argsOut,
        PELMORA_LOCAL_PROVIDER_PORT: '0', PELMORA_LOCAL_SERVICE_PORT: '0',
      };
      const standIns = services === 'ON' ? ['beside the stand-ins'] : [];

      const made = await run('bash', [kRunScript, build], env);
      assert.equal(made.status, 0, made.stderr);
      assert.deepEqual(await receivedOnce(argsOut, program), standIns);
      const entry = join(env.XDG_DATA_HOME, 'applications', 'com.pelmora.desktop.desktop');
      const execLine = (await readFile(entry, 'utf8')).match(/^Exec=(.*)$/m)[1];
      if (services === 'ON') assert.match(execLine, new RegExp(`^/\\S+/bash ${kRunScript} ${build} %u$`));
      else assert.equal(execLine, `${program} %u`);

      assert.equal((await run('gio', ['launch', entry], env)).status, 0);
      assert.deepEqual(await receivedOnce(argsOut, program), standIns, 'the menu');
      const opened = await openThroughDesktop(kUrl, env);
      assert.equal(opened.status, 0, opened.stderr);
      assert.deepEqual(await receivedOnce(argsOut, program), [kUrl, ...standIns], 'the browser\'s return');
    });
  }
});
