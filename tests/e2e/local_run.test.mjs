// The app started exactly as `make run` starts it (scripts/run-app.sh and the
// local stand-ins): a writer signs in at the stand-in's login page, the
// library greets them, the credit balance comes from the stand-in service
// through the real bridge, and the stand-ins end with the app, also when the
// app is killed. Started from the desktop's menu or by the browser's
// pelmora:// return while it is not running, through the desktop entry the
// run installed, the app runs beside the stand-ins all the same. A stand-in
// that cannot start stops the run with its own error and leaves nothing
// behind.
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { readdir, readFile, readlink, rm } from 'node:fs/promises';
import net from 'node:net';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, before, describe, test } from 'node:test';
import { promisify } from 'node:util';

import { appBinary, listenInPage, makeDataHome, runApp, saveScreenshot } from './lib/app.mjs';
import { openThroughDesktop } from './lib/desktop.mjs';
import { forgetKeptSession } from './lib/kept-session.mjs';
import { keptAccounts } from './lib/keyring.mjs';
import { writeLighthouse } from './lib/lighthouse.mjs';
import {
  desktopEntryCommand, kStandInWriters, readStandIns, runScript, startLocalRun, until, writerFolders,
} from './lib/local-run.mjs';
import { clickSelector, clickText, waitForText } from './lib/screen.mjs';
import { isAlive } from './lib/webdriver.mjs';

const kStandInsEndWithinMs = 5000;
const kRoot = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

const standInPids = (run) => [
  run.standIns.launcher_pid, run.standIns.identity_provider.pid, run.standIns.analysis_service.pid,
];

async function waitUntilEnded(pids, timeoutMs = kStandInsEndWithinMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const running = [];
    for (const pid of pids) if (isAlive(pid)) running.push(pid);
    if (!running.length) return [];
    if (Date.now() > deadline) return running;
    await sleep(100);
  }
}

// Whether anything still accepts connections at host:port.
function accepts(address) {
  const [host, port] = address.split(':');
  return new Promise((resolve) => {
    const socket = net.connect({ host, port: Number(port) });
    socket.once('connect', () => resolve(socket.destroy() || true));
    socket.once('error', () => resolve(false));
  });
}

// Where the display's top-level windows named `name` stand in its stacking
// order (0: top-most), for those of process `pid` only when it is given.
async function windowPositions(name, pid) {
  const { stdout } = await promisify(execFile)('xwininfo', ['-root', '-children']);
  const windows = [...stdout.matchAll(/^\s+(0x[0-9a-f]+) "([^"]*)"/gm)];
  const positions = [];
  for (const [position, [, id, title]] of windows.entries()) {
    if (title !== name) continue;
    const owner = pid && (await promisify(execFile)('xprop', ['-id', id, '_NET_WM_PID']).catch(() => ({ stdout: '' })));
    if (!pid || owner.stdout.trim().endsWith(`= ${pid}`)) positions.push(position);
  }
  return positions;
}

describe('make run: the first writer', () => {
  let run;
  let pids;
  before(async () => {
    run = await startLocalRun();
    pids = standInPids(run);
  });
  after(async () => {
    await run?.close();
  });

  test('the stand-ins run beside the app and log to the data directory', async () => {
    for (const pid of pids) assert.equal(isAlive(pid), true, `stand-in process ${pid}`);
    assert.equal(run.standIns.log_file, join(run.dataHome, 'com.pelmora.desktop', 'local-services.log'));
    assert.match(await readFile(run.standIns.log_file, 'utf8'), /identity provider at https:\/\/127\.0\.0\.1:\d+, analysis service at http:\/\/127\.0\.0\.1:\d+/);
  });

  test('signs in at the stand-in\'s login page, which lists both writers, and the library greets the writer', async () => {
    const title = await run.signIn();
    assert.match(title, /\bImogen\b/);
    const browser = await run.browserLog();
    for (const writer of kStandInWriters) assert.match(browser, new RegExp(`^login page lists: ${writer.login} / ${writer.password}$`, 'm'));
    assert.match(browser, /^landed on localhost:9742\/callback \(200\)$/m);
    await saveScreenshot(run.session, 'local-run-library.png');
  });

  test('reads the writer\'s balance from the stand-in service through the bridge', async () => {
    const accessToken = await run.accessToken();
    assert.deepEqual(await run.invoke('get_credit_balance', { accessToken }), { ok: true, value: 10 });
    await run.setBalance(kStandInWriters[0].accountId, 7);
    assert.deepEqual(await run.invoke('get_credit_balance', { accessToken }), { ok: true, value: 7 });
    assert.deepEqual(Object.keys((await run.serviceState()).accounts), [kStandInWriters[0].accountId]);
  });

  test('a checkout paid on the stand-in\'s page adds the credits and comes back to the app as payment-success', async () => {
    const accessToken = await run.accessToken();
    await listenInPage(run.session, 'payment-success');
    const checkout = await run.invoke('create_checkout_session', { accessToken, packageId: 'pack_3' });
    assert.equal(checkout.ok, true, checkout.error);
    assert.match(checkout.value, /^https:\/\/127\.0\.0\.1:\d+\/checkout\//);
    assert.match((await run.checkoutPage(checkout.value)).text, /Small pack<\/strong>: 3 credits/);
    const paid = await run.pressCheckoutButton(checkout.value, 'Pay');
    assert.equal(paid.status, 303);
    assert.equal(paid.location, 'pelmora://payment-success');

    // The browser hands the URL to the system, which starts the app again with it.
    assert.equal((await run.openUrl(paid.location)).status, 0);
    const received = await run.session.waitFor('return window.__received.length ? window.__received : null;');
    assert.equal(received[0].event, 'payment-success');
    assert.deepEqual(await run.invoke('get_credit_balance', { accessToken }), { ok: true, value: 10 });
  });

  test('a second make run while this one runs raises its window and ends at once with one line', async () => {
    // A window over the app's, as the writer's other windows would be.
    const coverName = `over-pelmora-${process.pid}`;
    const cover = spawn('xmessage', ['-name', coverName, '-geometry', '1920x1200+0+0', 'another window'], { stdio: 'ignore' });
    const appOverCover = async () => {
      const [app, over] = [(await windowPositions('Pelmora', run.appPid))[0], (await windowPositions(coverName))[0]];
      assert.ok(app !== undefined && over !== undefined, `windows: app ${app}, other ${over}`);
      return app < over;
    };
    try {
      await until(async () => !(await appOverCover().catch(() => true)), 15000,
        () => 'the other window did not come up over the app\'s');

      const second = await runScript(run.env);
      assert.equal(second.status, 0, second.stderr);
      assert.equal(second.stdout, 'Pelmora is already running: its window has been brought to the front.\n');
      await until(appOverCover, 10000, () => 'the app\'s window stayed under the other one');
      const runs = (await readdir(join(run.dataHome, 'com.pelmora.desktop', 'local-services'))).filter((name) => name.startsWith('run-'));
      assert.equal(runs.length, 1, 'the second run started stand-ins of its own');
    } finally {
      cover.kill();
    }
  });

  test('an app started on the same data folder outside this desktop session is refused, saying why', async () => {
    // In automation mode the app does not hand over to the one on the bus,
    // as an app of another session cannot.
    const second = await runApp(['--automation'], run.env);
    assert.equal(second.status, 1, second.stderr);
    const refusal = `Pelmora is already running with the data folder ${join(run.dataHome, 'com.pelmora.desktop')}, `
      + 'perhaps in another desktop session or for another login. Close that Pelmora first, then start Pelmora again.\n';
    assert.ok(second.stderr.includes(refusal), second.stderr);
    assert.deepEqual(await run.invoke('get_credit_balance', { accessToken: await run.accessToken() }), { ok: true, value: 10 });
  });

  test('when the app ends, the stand-ins end and their run folder goes', async () => {
    await run.session.close();
    assert.deepEqual(await waitUntilEnded(pids), []);
    assert.equal(await accepts(run.standIns.identity_provider.domain), false);
    // The launcher removes the run folder before it ends, and it has ended.
    assert.deepEqual((await readdir(join(run.dataHome, 'com.pelmora.desktop', 'local-services'))).filter((name) => name.startsWith('run-')), []);
  });
});

// The app as the desktop starts it, after a run in which the writer signed
// in and which has ended: from the menu (the desktop entry without a URL) or
// by the browser's return (with one). The stand-in service keeps its port,
// as for `make run`, so the kept session is still meant for it.
describe('the desktop entry, with the app not running', () => {
  let first;
  let servicePort;
  before(async () => {
    // The session the first writer kept was meant for that run's service.
    await forgetKeptSession();
    first = await startLocalRun();
    await first.signIn();
    servicePort = new URL(first.standIns.analysis_service.base_url).port;
    await first.stop();
  });
  after(async () => {
    await rm(first.dataHome, { recursive: true, force: true });
  });

  for (const [start, urls] of [['the menu', []], ['the browser\'s pelmora:// return', ['pelmora://payment-cancel']]]) {
    test(`${start}: the window restores the session, shows the stand-in's balance and opens its checkout`, async () => {
      const run = await startLocalRun({ dataHome: first.dataHome, env: { PELMORA_LOCAL_SERVICE_PORT: servicePort }, desktopEntry: urls });
      try {
        assert.equal(await run.waitForLibrary(), 'restored');
        await clickText(run.session, '.topbar-link', 'Settings');
        await waitForText(run.session, '.settings-balance-value', '10');
        await clickSelector(run.session, '.settings-credits-card .btn-primary');
        assert.match(await run.waitForOpenedPage(), /^https:\/\/127\.0\.0\.1:\d+\/checkout\//);
        assert.equal(await run.session.execute('return document.querySelector(".settings-credits-card").innerText.includes("Could not reach");'), false);
        await saveScreenshot(run.session, `local-run-desktop-entry-${urls.length ? 'url' : 'menu'}.png`);
      } finally {
        await run.stop();
      }
    });
  }

  test('GLib\'s launcher and xdg-open run the entry: the app starts beside new stand-ins, with the URL', async () => {
    const env = { ...first.env, PELMORA_LOCAL_SERVICE_PORT: servicePort };
    const entry = join(first.dataHome, 'applications', 'com.pelmora.desktop.desktop');
    const url = 'pelmora://payment-cancel';
    // The entry runs the run script on this build, which starts the stand-ins.
    const [shell, ...command] = await desktopEntryCommand(first.dataHome, ['%u']);
    assert.match(shell, /\/bash$/);
    assert.deepEqual(command, [join(kRoot, 'scripts', 'run-app.sh'), join(dirname(appBinary()), '..', '..'), '%u']);
    for (const [launcher, launch, args] of [
      ['gio launch', () => promisify(execFile)('gio', ['launch', entry], { env, timeout: 30000 }), []],
      ['xdg-open', () => openThroughDesktop(url, env, 60000), [url]],
    ]) {
      const launched = launch();
      let appPid;
      try {
        let standIns;
        await until(async () => (standIns = await readStandIns(first.dataHome).catch(() => null)) !== null, 30000,
          () => `${launcher}: no stand-ins started`);
        const launcherCommand = (await readFile(`/proc/${standIns.launcher_pid}/cmdline`, 'utf8')).split('\0');
        appPid = Number(launcherCommand[launcherCommand.indexOf('--watch-pid') + 1]);
        await until(async () => (await readlink(`/proc/${appPid}/exe`).catch(() => '')) === appBinary(), 10000,
          () => `${launcher}: process ${appPid} did not become the app`);
        const environment = (await readFile(`/proc/${appPid}/environ`, 'utf8')).split('\0');
        assert.ok(environment.includes(`PELMORA_LOCAL_SERVICES_FILE=${join(standIns.runDir, 'settings.json')}`), launcher);
        assert.deepEqual((await readFile(`/proc/${appPid}/cmdline`, 'utf8')).split('\0').slice(1, -1), args, launcher);
        await until(async () => (await windowPositions('Pelmora', appPid)).length > 0, 20000, () => `${launcher}: no window`);
      } finally {
        if (appPid) process.kill(appPid, 'SIGTERM');
        await launched;
      }
      await until(async () => (await readStandIns(first.dataHome).catch(() => null)) === null, 10000,
        () => `${launcher}: the stand-ins outlived the app`);
    }
  });
});

// The README's lines remove everything a run leaves in a writer's home: a
// writer who signed in, imported a manuscript and chose the dark theme
// finds a first run at the next `make run`.
test('after the README\'s removal lines the next make run is a first run', async () => {
  const userHome = await makeDataHome();
  const manuscripts = await makeDataHome();
  try {
    let run = await startLocalRun({ userHome });
    await run.waitForLibrary();
    assert.equal((await run.invoke('import_manuscript', { filePath: await writeLighthouse(manuscripts) })).ok, true);
    await clickText(run.session, '.topbar-link', 'Settings');
    await clickText(run.session, '.settings-theme-option', 'Dark');
    assert.equal(await run.session.execute('return document.documentElement.dataset.theme;'), 'dark');
    await run.stop();

    const readme = await readFile(join(kRoot, 'README.md'), 'utf8');
    const section = readme.slice(readme.indexOf('## What `make run` leaves in your home'));
    const lines = /```sh\n([\s\S]*?)```/.exec(section)[1];
    await promisify(execFile)('bash', ['-euc', lines], { env: run.env, timeout: 30000 });
    const left = (await readdir(userHome, { recursive: true })).filter((path) => /pelmora/i.test(path));
    assert.deepEqual(left, [], 'nothing of Pelmora\'s is left in the home');
    assert.doesNotMatch(await readFile(join(userHome, '.config', 'mimeapps.list'), 'utf8'), /pelmora/);
    assert.deepEqual(await keptAccounts(), [], 'nor in the keyring');

    run = await startLocalRun({ userHome });
    try {
      await run.session.waitFor('const button = document.querySelector(".signin-button"); return !!button && !button.disabled;', [], 30000);
      assert.equal(await run.session.execute('return localStorage.getItem("pelmora_prefs");'), null);
      assert.notEqual(await run.session.execute('return document.documentElement.dataset.theme;'), 'dark');
      await run.signIn();
      assert.deepEqual(await run.invoke('get_manuscripts', {}), { ok: true, value: [] });
      assert.deepEqual(await run.invoke('get_credit_balance', { accessToken: await run.accessToken() }), { ok: true, value: 10 });
    } finally {
      await run.stop();
    }
  } finally {
    await rm(userHome, { recursive: true, force: true });
    await rm(manuscripts, { recursive: true, force: true });
  }
});

describe('make run: the second writer, and the app killed', () => {
  let run;
  before(async () => {
    // The first writer never signed out, so the keyring still holds their
    // session, which a new start would adopt: the second writer's machine
    // starts without it.
    await forgetKeptSession();
    run = await startLocalRun({ writer: kStandInWriters[1] });
  });
  after(async () => {
    await run?.close();
  });

  test('the second writer has an account of their own', async () => {
    assert.match(await run.signIn(), /\bTobias\b/);
    assert.deepEqual(await run.invoke('get_credit_balance', { accessToken: await run.accessToken() }), { ok: true, value: 10 });
    assert.deepEqual(Object.keys((await run.serviceState()).accounts), [kStandInWriters[1].accountId]);
  });

  test('killing the app with SIGKILL ends both stand-ins within a few seconds', async () => {
    const pids = standInPids(run);
    process.kill(run.appPid, 'SIGKILL');
    assert.deepEqual(await waitUntilEnded(pids), []);
    assert.equal(await accepts(run.standIns.identity_provider.domain), false);
    assert.equal(await accepts(new URL(run.standIns.analysis_service.base_url).host), false);
  });
});

test('a stand-in whose port is taken stops the run with its own error and leaves nothing running', async () => {
  const taken = net.createServer();
  await new Promise((resolve) => taken.listen(0, '127.0.0.1', resolve));
  const port = String(taken.address().port);
  try {
    for (const [name, variable] of [['analysis service', 'PELMORA_LOCAL_SERVICE_PORT'], ['identity provider', 'PELMORA_LOCAL_PROVIDER_PORT']]) {
      const home = await makeDataHome();
      try {
        const env = {
          ...process.env, ...writerFolders(home), PELMORA_LOCAL_PROVIDER_PORT: '0', PELMORA_LOCAL_SERVICE_PORT: '0', [variable]: port,
        };
        const ended = await runScript(env);
        assert.notEqual(ended.status, 0, name);
        assert.match(ended.stderr, new RegExp(`could not start: ${name}: listen EADDRINUSE: address already in use 127\\.0\\.0\\.1:${port}`));
        // Nothing of this run is left: no process names its data folder.
        const leftovers = [];
        for (const entry of await readdir('/proc')) {
          if (!/^\d+$/.test(entry)) continue;
          const command = await readFile(`/proc/${entry}/cmdline`, 'utf8').catch(() => '');
          if (command.includes(home)) leftovers.push(command.replaceAll('\0', ' '));
        }
        assert.deepEqual(leftovers, [], name);
      } finally {
        await rm(home, { recursive: true, force: true });
      }
    }
  } finally {
    taken.close();
  }
});
