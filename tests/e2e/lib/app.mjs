// Starting the real app for one test: its own data folder (XDG_DATA_HOME),
// WebKitWebDriver on a port of its own, and helpers that call the bridge
// from inside the page exactly as the interface does.
import { spawn } from 'node:child_process';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { WebDriverSession } from './webdriver.mjs';

export function appBinary() {
  const binary = process.env.PELMORA_APP;
  if (!binary) throw new Error('PELMORA_APP must name the built pelmora executable');
  return binary;
}

export async function makeDataHome() {
  return mkdtemp(join(tmpdir(), 'pelmora-e2e-'));
}

// Starts the app under WebDriver. `dialogReply` is what every native dialog
// answers in this run (dialogs cannot be driven); `urls` are handed over as
// on a cold start by URL; `env` adds variables (the PELMORA_AUTOMATION_* ones);
// `binary` runs something else in the app's place (a wrapper that starts it),
// `readyTimeoutMs` waits longer for a slow start.
export async function startApp({
  dialogReply,
  urls = [],
  dataHome,
  env: extraEnv = {},
  binary = appBinary(),
  readyTimeoutMs = 15000,
} = {}) {
  const home = dataHome ?? (await makeDataHome());
  const env = { ...process.env, ...extraEnv, XDG_DATA_HOME: home, NO_AT_BRIDGE: '1' };
  if (dialogReply !== undefined) env.PELMORA_AUTOMATION_DIALOG_REPLY = JSON.stringify(dialogReply);
  let session;
  try {
    session = await WebDriverSession.start({ binary, args: ['--automation', ...urls], env });
    await session.setTimeouts({ script: 20000 });
    await session.waitFor(
      'return typeof window.__PELMORA_IPC__ === "object" && document.readyState === "complete";',
      [],
      readyTimeoutMs,
    );
  } catch (error) {
    await session?.close();
    if (!dataHome) await rm(home, { recursive: true, force: true });
    throw error;
  }
  return {
    session,
    dataHome: home,
    env,
    async close() {
      await session.close();
      await rm(home, { recursive: true, force: true });
    },
  };
}

// Calls a command from the page: {ok: true, value} or {ok: false, error, errorType}.
export function invoke(session, cmd, args, options) {
  return session.executeAsync(
    `const [cmd, args, options, done] = arguments;
     const payload = args && args.__bytes ? new Uint8Array(args.__bytes) : args;
     window.__PELMORA_IPC__.invoke(cmd, payload ?? undefined, options ?? undefined).then(
       (value) => done({ ok: true, value }),
       (error) => done({ ok: false, error, errorType: typeof error }));`,
    [cmd, args ?? null, options ?? null],
  );
}

// Subscribes the page to an event; what arrives collects in window.__received.
export function listenInPage(session, event) {
  return session.executeAsync(
    `const [event, done] = arguments;
     window.__received = window.__received || [];
     const ipc = window.__PELMORA_IPC__;
     const handler = ipc.transformCallback((message) => window.__received.push(message));
     ipc.invoke('plugin:event|listen', { event, target: { kind: 'Any' }, handler }).then(done, (error) => done({ error }));`,
    [event],
  );
}

// Resolves once the page has painted what its DOM holds now: the second
// animation frame from here comes after a paint of the first one's changes.
export function waitForPaint(session) {
  return session.executeAsync(
    'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));',
  );
}

// Saves the window as out/NAME (in the test's working folder, build/tests/e2e),
// as painted after what the page holds now.
export async function saveScreenshot(session, name) {
  const folder = join(process.cwd(), 'out');
  await mkdir(folder, { recursive: true });
  await waitForPaint(session);
  await writeFile(join(folder, name), await session.screenshot());
}

// Runs the app binary directly and waits for it to end (bounded).
export function runApp(args, env, timeoutMs = 30000) {
  return new Promise((resolve, reject) => {
    const child = spawn(appBinary(), args, { env: { NO_AT_BRIDGE: '1', ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (chunk) => (stderr += chunk));
    child.stdout.resume();
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`app did not end within ${timeoutMs} ms: ${stderr}`));
    }, timeoutMs);
    child.on('exit', (status, signal) => {
      clearTimeout(timer);
      resolve({ status, signal, stderr });
    });
  });
}
