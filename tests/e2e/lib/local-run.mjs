// The app started the way `make run` starts it: scripts/run-app.sh with the
// build's local stand-ins of the identity provider and the analysis service
// (on free ports), driven through WebDriver. A test that goes the writer's
// whole road starts here:
//
//   const run = await startLocalRun();
//   await run.signIn();                       // the stand-in's login page, played by the scripted browser
//   await run.invoke('get_credit_balance', { accessToken: await run.accessToken() });
//   await run.failNext('job', { status: 503, body: 'overloaded' });  // the next poll fails
//   await run.hold('job'); …; await run.release('job');  // polls wait meanwhile
//   const [approvalUrl] = await run.openedPages();       // pages the app opened in the browser
//   const { location } = await run.pressCheckoutButton(approvalUrl, 'Pay');
//   await run.openUrl(location);              // as a second launch of the app with the URL
//   await run.openUrlThroughDesktop(location); // as the browser hands pelmora:// URLs to the system
//   const again = await run.restart();        // the app ended and started anew on the same data
//   const after = await run.restart({ kill: true });  // … or killed first
//   await again.close();
//
// Signing in binds the fixed port 9742: such test files hold the ctest lock
// on it (tests/e2e/CMakeLists.txt).
import { spawn } from 'node:child_process';
import { access, mkdir, readFile, readdir, rm } from 'node:fs/promises';
import https from 'node:https';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';

import { appBinary, invoke, makeDataHome, runApp } from './app.mjs';
import { openThroughDesktop } from './desktop.mjs';
import { WebDriverSession } from './webdriver.mjs';

const kRoot = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
const kRunScript = join(kRoot, 'scripts', 'run-app.sh');
const kScriptedBrowser = join(dirname(fileURLToPath(import.meta.url)), 'scripted-browser.mjs');
const kSignInTimeoutMs = 45000;
const kStandInsEndWithinMs = 10000;

// The writers the stand-in identity provider knows (tests/auth/oidc/server.mjs);
// every account starts a run with 10 credits.
export const kStandInWriters = [
  { accountId: 'writer-0042', login: 'writer@example.test', password: 'correct horse', firstName: 'Imogen' },
  { accountId: 'writer-0043', login: 'second.writer@example.test', password: 'battery staple', firstName: 'Tobias' },
];

// The folders of a run's writer: the data folder, and the configuration
// folder where the run script declares the pelmora:// handler (xdg-mime), so
// that a test run never changes the real user's.
export function writerFolders(home) {
  return { XDG_DATA_HOME: home, XDG_CONFIG_HOME: join(home, 'config') };
}

// The build folder of the app under test (PELMORA_APP is BUILD/src/platform/pelmora).
function buildDir() {
  return join(dirname(appBinary()), '..', '..');
}

// What the run's launcher wrote for tests: addresses, process ids, the
// service's control token (tests/standins/local-services.mjs).
export async function readStandIns(dataHome) {
  const servicesDir = join(dataHome, 'com.pelmora.desktop', 'local-services');
  const runs = (await readdir(servicesDir)).filter((entry) => entry.startsWith('run-'));
  if (runs.length !== 1) throw new Error(`expected one run of the stand-ins in ${servicesDir}, found ${runs.length}`);
  const standIns = JSON.parse(await readFile(join(servicesDir, runs[0], 'standins.json'), 'utf8'));
  const controlToken = (await readFile(standIns.analysis_service.control_token_file, 'utf8')).trim();
  const ca = await readFile(standIns.identity_provider.ca_file);
  return { ...standIns, runDir: join(servicesDir, runs[0]), controlToken, ca };
}

// One request to a page the browser would open (the checkout's, over https
// with the run's certificate): {status, location, text}.
function browse(standIns, url, method = 'GET') {
  return new Promise((resolve, reject) => {
    const request = https.request(url, { method, ca: standIns.ca, timeout: 10000 }, (response) => {
      let text = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => (text += chunk));
      response.on('end', () => resolve({ status: response.statusCode, location: response.headers.location, text }));
    });
    request.on('timeout', () => request.destroy(new Error(`no answer from ${url}`)));
    request.on('error', reject);
    request.end();
  });
}

async function control(standIns, method, path, body) {
  const response = await fetch(`${standIns.analysis_service.base_url}/_control/${path}`, {
    method,
    headers: { Authorization: `Bearer ${standIns.controlToken}`, 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(10000),
  });
  if (!response.ok) throw new Error(`stand-in control ${path}: ${response.status} ${await response.text()}`);
  return response.status === 204 ? null : response.json();
}

// Waits until `condition` resolves true, asking every 100 ms; after
// `timeoutMs` fails with what `explain` says.
export async function until(condition, timeoutMs, explain) {
  const deadline = Date.now() + timeoutMs;
  while (!(await condition())) {
    if (Date.now() > deadline) throw new Error(await explain());
    await sleep(100);
  }
}

const isGone = (path) => access(path).then(() => false, () => true);

// The desktop entry the run script installed, as `xdg-open` runs it where it
// recognises no desktop: its Exec line split at spaces, with `args` (the
// URL, say) in place of "%u".
export async function desktopEntryCommand(home, args) {
  const entry = join(home, 'applications', 'com.pelmora.desktop.desktop');
  const execLine = (await readFile(entry, 'utf8')).match(/^Exec=(.*)$/m)[1];
  return execLine.split(' ').flatMap((word) => (word === '%u' ? args : [word]));
}

// Starts the run; `writer` is who the scripted browser signs in as;
// `dialogReply` is what every native dialog answers (the path an open dialog
// picks, true for a confirmation), since tests cannot click them. `env` adds
// variables; `launcher` is a command line the run script is started through
// (setpriv, say). With `desktopEntry` (the URLs it is given, or none) the
// app is started as the desktop starts it, by the entry an earlier run
// installed in `dataHome`. With `userHome`, the run has that home folder
// and no XDG folders of its own: everything lands where it lands for a
// writer, its data in `userHome`/.local/share.
export async function startLocalRun({
  writer = kStandInWriters[0], dataHome, dialogReply, env: extraEnv = {}, launcher = [], desktopEntry, userHome,
} = {}) {
  const home = userHome ? join(userHome, '.local', 'share') : dataHome ?? (await makeDataHome());
  const browserLog = join(home, 'browser.log');
  const openedPages = join(home, 'opened-pages.txt');
  const env = {
    ...process.env,
    PELMORA_LOCAL_PROVIDER_PORT: '0',
    PELMORA_LOCAL_SERVICE_PORT: '0',
    ...extraEnv,
    ...(userHome ? { HOME: userHome } : writerFolders(home)),
    NO_AT_BRIDGE: '1',
    PELMORA_AUTOMATION_URL_OPENER: kScriptedBrowser,
    PELMORA_E2E_LOGIN: writer.login,
    PELMORA_E2E_PASSWORD: writer.password,
    PELMORA_E2E_BROWSER_LOG: browserLog,
    PELMORA_E2E_OPENED_PAGES: openedPages,
  };
  if (dialogReply !== undefined) env.PELMORA_AUTOMATION_DIALOG_REPLY = JSON.stringify(dialogReply);
  if (userHome) {
    for (const name of ['XDG_DATA_HOME', 'XDG_CONFIG_HOME', 'XDG_CACHE_HOME']) delete env[name];
    await mkdir(home, { recursive: true });
  }
  // WebDriver needs the app in automation mode; everything else is as `make run` has it.
  const [binary, ...args] = desktopEntry
    ? await desktopEntryCommand(home, [...desktopEntry, '--automation'])
    : [...launcher, kRunScript, buildDir(), '--automation'];
  let session;
  let standIns;
  try {
    session = await WebDriverSession.start({ binary, args, env });
    await session.setTimeouts({ script: 20000 });
    await session.waitFor('return typeof window.__PELMORA_IPC__ === "object" && document.readyState === "complete";');
    standIns = await readStandIns(home);
  } catch (error) {
    await session?.close();
    if (!dataHome && !userHome) await rm(home, { recursive: true, force: true });
    throw error;
  }

  const run = {
    session,
    dataHome: home,
    env,
    writer,
    standIns,
    // The app's process: the run script became it.
    appPid: session.appPids[0],
    invoke: (command, args, options) => invoke(session, command, args, options),
    async browserLog() {
      return readFile(browserLog, 'utf8').catch(() => '(the scripted browser wrote nothing)');
    },
    // Clicks Sign in and waits until the library greets the writer by first name.
    async signIn() {
      // The sign-in screen shows once the app has found no session to restore.
      await session.waitFor('const button = document.querySelector(".signin-button"); return !!button && !button.disabled;');
      await session.click(await session.findElement('.signin-button'));
      try {
        return await session.waitFor(
          `const title = document.querySelector('.page-title');
           return title && title.textContent.includes(arguments[0]) ? title.textContent : null;`,
          [writer.firstName],
          kSignInTimeoutMs,
        );
      } catch (error) {
        const shown = await session.execute('return document.body.innerText;').catch(() => null);
        throw new Error(`${error.message}\nwindow: ${JSON.stringify(shown)}\nbrowser:\n${await run.browserLog()}`);
      }
    },
    // After a start or a reload of the page: waits for the library, signing
    // in first when the app has no session to restore. Returns how it got
    // there: "restored" or "signed in".
    async waitForLibrary() {
      const shown = await session.waitFor(
        `if (document.querySelector('.signin-button:not([disabled])')) return 'sign-in';
         const title = document.querySelector('.page-title');
         return title && title.textContent.includes(arguments[0]) ? 'library' : null;`,
        [writer.firstName],
        kSignInTimeoutMs,
      );
      if (shown === 'library') return 'restored';
      await run.signIn();
      return 'signed in';
    },
    async accessToken() {
      const state = await run.invoke('get_auth_state');
      if (!state.ok || !state.value.access_token) throw new Error(`no one is signed in: ${JSON.stringify(state)}`);
      return state.value.access_token;
    },
    // The stand-in service's state: accounts (balance, feedback), jobs, checkouts.
    serviceState: () => control(standIns, 'GET', 'state'),
    // The next `times` calls of `operation` (users_me, analysis, job, result,
    // names_verify, feedback, checkout) answer with this status and body.
    failNext: (operation, { status, body = '', times = 1 }) =>
      control(standIns, 'POST', 'fail', { operation, status, body, times }),
    setBalance: (subject, balance) => control(standIns, 'POST', 'balance', { subject, balance }),
    // While held, the operation's requests wait at the stand-in (the app
    // waits for them); serviceState().held counts them. A failure scripted
    // meanwhile answers them once released.
    hold: (operation) => control(standIns, 'POST', 'hold', { operation }),
    release: (operation) => control(standIns, 'POST', 'release', { operation }),
    // Waits until a request of the held operation waits at the stand-in.
    async waitForHeld(operation, timeoutMs = 15000) {
      await until(async () => ((await run.serviceState()).held[operation] ?? 0) > 0, timeoutMs,
        () => `no request of "${operation}" reached the stand-in`);
    },
    // The stand-ins' log: one line per request the service answered.
    serviceLog: () => readFile(standIns.log_file, 'utf8'),
    // Waits until the service has answered a request its log line matches.
    async waitForServiceLog(pattern, timeoutMs = 15000) {
      await until(async () => pattern.test(await run.serviceLog()), timeoutMs,
        () => `the stand-ins' log has no line like ${pattern}`);
    },
    // The addresses of the pages the app opened in the (scripted) browser, in order.
    async openedPages() {
      const text = await readFile(openedPages, 'utf8').catch(() => '');
      return text.split('\n').filter(Boolean);
    },
    // Waits until the app has opened its `count`-th page; returns its address.
    async waitForOpenedPage(count = 1, timeoutMs = 15000) {
      await until(async () => (await run.openedPages()).length >= count, timeoutMs,
        async () => `the app did not open ${count} pages\n${await run.browserLog()}`);
      return (await run.openedPages())[count - 1];
    },
    // The checkout page at `approvalUrl` as the browser shows it ({status, text}),
    // and its Pay or Cancel button pressed ({status, location}: where the
    // browser is sent, "pelmora://payment-success" or "pelmora://payment-cancel").
    checkoutPage: (approvalUrl) => browse(standIns, approvalUrl),
    pressCheckoutButton: (approvalUrl, button) => browse(standIns, `${approvalUrl}/${button === 'Pay' ? 'pay' : 'cancel'}`, 'POST'),
    // Hands a URL of the app's scheme to the running app, as a second launch does.
    openUrl: (url) => runApp([url], env),
    // Hands it to the system as a browser does: `xdg-open` with no desktop
    // recognised, the desktop entry the run script wrote, a second launch.
    openUrlThroughDesktop: (url) => openThroughDesktop(url, env),
    // Ends the app; its stand-ins end with it. The data folder stays.
    async stop() {
      await session.close();
      await until(() => isGone(standIns.runDir), kStandInsEndWithinMs, () => `${standIns.runDir} is still there`);
    },
    // The app ended (with `kill`, by SIGKILL) and started again on the same
    // data folder (the writer's store, preferences and keyring), with new
    // stand-ins as `make run` has. The service keeps its port, as it does for
    // `make run`, so the access tokens the app kept are still meant for it;
    // it keeps its accounts and jobs in the data folder. `env` adds variables,
    // such as PELMORA_LOCAL_SERVICE_HOLD to hold an operation from the start.
    async restart({ kill = false, env: restartEnv = {}, ...options } = {}) {
      if (kill) process.kill(run.appPid, 'SIGKILL');
      await run.stop();
      const servicePort = new URL(standIns.analysis_service.base_url).port;
      return startLocalRun({
        writer, ...(userHome ? { userHome } : { dataHome: home }), ...options,
        env: { ...extraEnv, PELMORA_LOCAL_SERVICE_PORT: servicePort, ...restartEnv },
      });
    },
    async close() {
      await session.close();
      await rm(userHome ?? home, { recursive: true, force: true });
    },
  };
  return run;
}

// Runs the run script without WebDriver and waits for it to end (bounded):
// for runs that must stop before the app starts, or that hand over to a
// running one.
export function runScript(env, timeoutMs = 60000) {
  return new Promise((resolve, reject) => {
    const child = spawn('bash', [kRunScript, buildDir()], { env, stdio: ['ignore', 'pipe', 'pipe'] });
    let stderr = '';
    let stdout = '';
    child.stderr.on('data', (chunk) => (stderr += chunk));
    child.stdout.on('data', (chunk) => (stdout += chunk));
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`the run script did not end within ${timeoutMs} ms: ${stderr}`));
    }, timeoutMs);
    child.on('exit', (status) => {
      clearTimeout(timer);
      resolve({ status, stdout, stderr });
    });
  });
}
