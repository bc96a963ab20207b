// A small W3C WebDriver client for WebKitWebDriver: enough to start the app,
// run script in its page, click and type into elements, reload the page, read
// and set the window's size and take screenshots.
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import net from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';

const STARTUP_TIMEOUT_MS = 20000;
// Longer than any script or page-load timeout the tests set.
const REQUEST_TIMEOUT_MS = 60000;
const APP_EXIT_TIMEOUT_MS = 5000;
// The key of an element reference in W3C WebDriver replies.
const kElementKey = 'element-6066-11e4-a52e-4f735466cecf';
// Errors of a script run while the page is changing, for waits to ask again.
const kNotYet = ['no such frame', 'unknown error', 'stale element reference'];

export async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The processes whose parent is `parentPid` (zombies left out), from /proc.
export function childPids(parentPid) {
  const children = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const [state, parent] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(parent) === parentPid && state !== 'Z') children.push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  return children;
}

async function request(base, method, path, body) {
  const response = await fetch(`${base}${path}`, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(REQUEST_TIMEOUT_MS),
  });
  const reply = await response.json();
  if (!response.ok) {
    const detail = reply && reply.value ? `${reply.value.error}: ${reply.value.message}` : response.statusText;
    throw Object.assign(new Error(`WebDriver ${method} ${path} failed: ${detail}`), { code: reply?.value?.error });
  }
  return reply.value;
}

// One WebKitWebDriver process on a port of its own, driving one app process.
export class WebDriverSession {
  static async start({ binary, args = [], env = process.env }) {
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    driver.stdout.on('data', (chunk) => (output += chunk));
    driver.stderr.on('data', (chunk) => (output += chunk));
    const base = `http://127.0.0.1:${port}`;
    const deadline = Date.now() + STARTUP_TIMEOUT_MS;
    for (;;) {
      try {
        const status = await request(base, 'GET', '/status');
        if (status.ready) break;
      } catch {
        // not listening yet
      }
      if (driver.exitCode !== null || Date.now() > deadline) {
        driver.kill();
        throw new Error(`WebKitWebDriver did not start: ${output}`);
      }
      await sleep(50);
    }
    let created;
    try {
      created = await request(base, 'POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args } } },
      });
    } catch (error) {
      driver.kill();
      throw new Error(`${error.message}\n${output}`);
    }
    // The app runs as the driver's child; remembered so that close() can
    // make sure it ends.
    return new WebDriverSession(base, created.sessionId, driver, () => output, childPids(driver.pid));
  }

  constructor(base, sessionId, driver, output, appPids = []) {
    this.base = base;
    this.sessionId = sessionId;
    this.driver = driver;
    this.output = output;
    this.appPids = appPids;
  }

  command(method, path, body) {
    return request(this.base, method, `/session/${this.sessionId}${path}`, body);
  }

  // Runs `script` (a function body) with `args`; returns its value.
  execute(script, args = []) {
    return this.command('POST', '/execute/sync', { script, args });
  }

  // Runs an async function body: `arguments[arguments.length - 1]` is the done callback.
  executeAsync(script, args = []) {
    return this.command('POST', '/execute/async', { script, args });
  }

  // The first element matching a CSS selector, as a WebDriver element reference.
  async findElement(selector) {
    const found = await this.command('POST', '/element', { using: 'css selector', value: selector });
    return found[kElementKey];
  }

  // Clicks like a user: WebKit scrolls the element into view and sends the
  // mouse events to its centre (an element hidden or covered is an error).
  click(elementId) {
    return this.command('POST', `/element/${elementId}/click`, {});
  }

  // Waits until the script returns an element; returns its reference.
  async waitForElement(script, args = [], timeoutMs = undefined) {
    return (await this.waitFor(script, args, timeoutMs))[kElementKey];
  }

  // Types like a user into the element, which takes the focus first.
  sendKeys(elementId, text) {
    return this.command('POST', `/element/${elementId}/value`, { text });
  }

  // Reloads the page, as the web view's reload does.
  refresh() {
    return this.command('POST', '/refresh', {});
  }

  // Presses keys on whatever has the focus, as the keyboard does: each chord
  // is a text of WebDriver key codes held down together (Shift and Tab, say).
  pressKeys(...chords) {
    const actions = [];
    for (const chord of chords) {
      const keys = [...chord];
      for (const key of keys) actions.push({ type: 'keyDown', value: key });
      for (const key of keys.reverse()) actions.push({ type: 'keyUp', value: key });
    }
    return this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  elementText(elementId) {
    return this.command('GET', `/element/${elementId}/text`);
  }

  setTimeouts(timeouts) {
    return this.command('POST', '/timeouts', timeouts);
  }

  windowRect() {
    return this.command('GET', '/window/rect');
  }

  setWindowRect(rect) {
    return this.command('POST', '/window/rect', rect);
  }

  async screenshot() {
    return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
  }

  // Asks until the script returns a truthy value. A page being replaced (a
  // reload) cannot answer, a page too busy to run the script at once makes
  // WebKitWebDriver answer "unknown error", and an element the page replaced
  // while the script returned it is stale: each counts as not yet.
  async waitFor(script, args = [], timeoutMs = 15000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      let value = null;
      try {
        value = await this.execute(script, args);
      } catch (error) {
        if (!kNotYet.includes(error.code) || Date.now() > deadline) throw error;
      }
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for: ${script}`);
      await sleep(50);
    }
  }

  async close() {
    // The app's web and network processes can go on writing to its data
    // folder for a moment after the app itself has ended; the caller may
    // remove that folder next, so they are waited for too.
    const helpers = this.appPids.flatMap((pid) => childPids(pid));
    try {
      await this.command('DELETE', '');
    } catch {
      // the app may already be gone
    }
    // Ending the session normally ends the app; one that stays (it would
    // outlive the driver, keep running and hold the driver's output pipes,
    // so this test process could never end) is killed while it is still
    // known as the driver's child.
    const running = () => childPids(this.driver.pid).filter((pid) => this.appPids.includes(pid));
    const deadline = Date.now() + APP_EXIT_TIMEOUT_MS;
    while (running().length && Date.now() < deadline) await sleep(50);
    killAll(running());
    await endProcess(this.driver);
    const helpersRunning = () => helpers.filter(isAlive);
    const helpersDeadline = Date.now() + APP_EXIT_TIMEOUT_MS;
    while (helpersRunning().length && Date.now() < helpersDeadline) await sleep(50);
    killAll(helpersRunning());
  }
}

// Whether a process is still there (zombies count as gone).
export function isAlive(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2)[0] !== 'Z';
  } catch {
    return false;
  }
}

function killAll(pids) {
  for (const pid of pids) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // ended just now
    }
  }
}

// SIGTERM, then SIGKILL when the process has not ended after a grace period.
async function endProcess(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  const timer = setTimeout(() => child.kill('SIGKILL'), APP_EXIT_TIMEOUT_MS);
  await exited;
  clearTimeout(timer);
}
