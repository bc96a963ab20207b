// What the window costs at rest: the real app on the sign-in screen, and on
// the library with 50 manuscripts after a real sign-in, left alone for 8 s,
// then the web process's CPU over 10 s and its peak resident memory. Builds
// named with --compare are measured in the same rounds, interleaved, so that
// they share the machine's load. Run through bench/run-idle-bench.sh.
import { execFileSync, spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { loadavg, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';

import { kWriter, startIdentityProvider } from '../tests/e2e/lib/identity-provider.mjs';
import { WebDriverSession, childPids, freePort } from '../tests/e2e/lib/webdriver.mjs';

const kRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..');
// This checkout's build: the default app, and the tools that make the library.
const kBuildDir = resolve(process.env.PELMORA_BUILD_DIR ?? join(kRoot, 'build'));
const kSettleMs = 8000;
const kManuscripts = 50;
const kWordsPerManuscript = 3000;
const kTargets = { cpuPercent: 5, peakMiB: 250 };
const kPortLock = '/tmp/pelmora-9742.lock';
const kSignInTimeoutMs = 45000;
const kClockTicks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

function usage() {
  return `usage: bench/run-idle-bench.sh [--app PATH] [--compare LABEL=PATH]... [--runs N]
       [--screens sign-in,library] [--seconds S] [--screenshots DIR]
Measures each build on each idle screen N times (default 3), over S seconds
(default 10) after ${kSettleMs / 1000} s at rest, and exits 1 when
the first build misses a target (web process at most ${kTargets.cpuPercent}% of one core and
at most ${kTargets.peakMiB} MiB at peak).`;
}

function parseArguments(argv) {
  const options = {
    builds: [{ label: 'this build', app: join(kBuildDir, 'src/platform/pelmora') }],
    runs: 3,
    screens: ['sign-in', 'library'],
    screenshots: null,
    windowMs: 10000,
  };
  for (let index = 0; index < argv.length; index += 2) {
    const [flag, value] = [argv[index], argv[index + 1]];
    if (value === undefined) throw new Error(usage());
    if (flag === '--app') options.builds[0].app = resolve(value);
    else if (flag === '--compare') {
      const at = value.indexOf('=');
      if (at <= 0) throw new Error(usage());
      options.builds.push({ label: value.slice(0, at), app: resolve(value.slice(at + 1)) });
    } else if (flag === '--runs') options.runs = Number(value);
    else if (flag === '--screens') options.screens = value.split(',');
    else if (flag === '--screenshots') options.screenshots = resolve(value);
    else if (flag === '--seconds') options.windowMs = Number(value) * 1000;
    else throw new Error(usage());
  }
  if (!(options.runs >= 1) || !(options.windowMs > 0) || options.screens.some((screen) => !['sign-in', 'library'].includes(screen))) {
    throw new Error(usage());
  }
  return options;
}

// ---- processes, from /proc -------------------------------------------------------

export function processName(pid) {
  return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
}

// User and system time, in clock ticks.
function cpuTicks(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return Number(fields[11]) + Number(fields[12]);
}

export function statusKiB(pid, key) {
  const line = readFileSync(`/proc/${pid}/status`, 'utf8')
    .split('\n')
    .find((entry) => entry.startsWith(`${key}:`));
  return line ? Number(line.split(/\s+/)[1]) : NaN;
}

// The X server of this display: its CPU is part of what drawing costs.
function displayServerPid() {
  const display = process.env.DISPLAY ?? '';
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const command = readFileSync(`/proc/${entry}/cmdline`, 'utf8').split('\0');
      if (/^X/.test(processName(entry)) && command.includes(display)) return Number(entry);
    } catch {
      // ended meanwhile, or not ours to read
    }
  }
  return null;
}

// The app (a child of the driver) and its web process.
function appProcesses(session) {
  const app = session.appPids[0];
  if (!app) throw new Error('the app process was not found under the driver');
  const web = childPids(app).find((pid) => processName(pid).startsWith('WebKitWebProces'));
  if (!web) throw new Error('the web process was not found under the app');
  return { app, web };
}

async function measure(session, windowMs) {
  const { app, web } = appProcesses(session);
  const xserver = displayServerPid();
  await sleep(kSettleMs);
  const watched = { web, app, xserver };
  const before = Object.fromEntries(Object.entries(watched).map(([name, pid]) => [name, pid ? cpuTicks(pid) : 0]));
  const startedAt = process.hrtime.bigint();
  await sleep(windowMs);
  const seconds = Number(process.hrtime.bigint() - startedAt) / 1e9;
  const percent = (name) =>
    watched[name] ? ((cpuTicks(watched[name]) - before[name]) / kClockTicks / seconds) * 100 : NaN;
  return {
    webCpu: percent('web'),
    appCpu: percent('app'),
    xCpu: percent('xserver'),
    webPeakMiB: statusKiB(web, 'VmHWM') / 1024,
    webRssMiB: statusKiB(web, 'VmRSS') / 1024,
    appPeakMiB: statusKiB(app, 'VmHWM') / 1024,
    load: loadavg()[0],
  };
}

// ---- the app and its screens -------------------------------------------------------

async function startApp(build, dataHome, extraEnv = {}) {
  const env = { ...process.env, ...extraEnv, XDG_DATA_HOME: dataHome, NO_AT_BRIDGE: '1' };
  const session = await WebDriverSession.start({ binary: build.app, args: ['--automation'], env });
  await session.setTimeouts({ script: 20000 });
  return session;
}

// 50 manuscripts of the provider's writer, imported through the core's own
// command into the data folder the app will open.
function seedLibrary(dataHome, sampleFolder) {
  const invoke = join(kBuildDir, 'src/pelmora-invoke');
  const encode = (value) => Buffer.from(JSON.stringify(value)).toString('base64url');
  const idToken = `${encode({ alg: 'none' })}.${encode({ sub: kWriter.accountId, name: 'Imogen Vale' })}.sig`;
  const dataDir = join(dataHome, 'com.pelmora.desktop');
  mkdirSync(dataDir, { recursive: true });
  for (let index = 1; index <= kManuscripts; ++index) {
    const file = join(sampleFolder, `Manuscript ${String(index).padStart(2, '0')}.docx`);
    execFileSync(invoke, ['--data-dir', dataDir, '--id-token', idToken, 'import_manuscript', JSON.stringify({ filePath: file })], {
      stdio: ['ignore', 'ignore', 'pipe'],
    });
  }
}

function makeSampleManuscripts(folder) {
  const generator = join(kBuildDir, 'bench/bench_import');
  execFileSync(generator, ['--generate', folder, '--words', String(kWordsPerManuscript)], { stdio: 'ignore' });
  for (let index = 1; index <= kManuscripts; ++index) {
    copyFileSync(join(folder, 'The Salt Road.docx'), join(folder, `Manuscript ${String(index).padStart(2, '0')}.docx`));
  }
}

// Holds the lock of the sign-in's fixed port while `work` runs, so that no
// other checkout's sign-in tests bind it meanwhile.
export async function withPortLock(work) {
  const holder = spawn('flock', [kPortLock, 'sh', '-c', 'echo locked; exec cat'], { stdio: ['pipe', 'pipe', 'inherit'] });
  await new Promise((resolveLock, reject) => {
    holder.stdout.once('data', resolveLock);
    holder.once('exit', () => reject(new Error(`could not take ${kPortLock}`)));
  });
  try {
    return await work();
  } finally {
    holder.stdin.end();
  }
}

async function openSignIn(build, dataHome) {
  const session = await startApp(build, dataHome);
  await session.waitFor('return document.querySelector(".signin-button") !== null;');
  return session;
}

async function openLibrary(build, dataHome, provider) {
  const closedPort = await freePort();
  const session = await startApp(build, dataHome, {
    ...provider.appEnv(),
    PELMORA_AUTOMATION_ANALYSIS_SERVICE_URL: `https://127.0.0.1:${closedPort}`,
  });
  try {
    await session.waitFor('return document.querySelector(".signin-button") !== null;');
    await withPortLock(async () => {
      await session.click(await session.findElement('.signin-button'));
      await session.waitFor(
        `const title = document.querySelector('.page-title');
         return title && title.textContent.includes(arguments[0]);`,
        [kWriter.firstName],
        kSignInTimeoutMs,
      );
    });
  } catch (error) {
    await session.close();
    throw error;
  }
  return session;
}

function signOut(session) {
  return session.executeAsync(
    `const done = arguments[arguments.length - 1];
     window.__PELMORA_IPC__.invoke('auth_logout').then(() => done(true), (error) => done(String(error)));`,
  );
}

async function saveScreenshots(session, folder, name) {
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, `${name}-light.png`), await session.screenshot());
  await session.execute(
    `localStorage.setItem('pelmora_prefs', JSON.stringify({ theme: 'dark' }));
     document.documentElement.setAttribute('data-theme', 'dark');`,
  );
  await sleep(500);
  writeFileSync(join(folder, `${name}-dark.png`), await session.screenshot());
}

async function measureScreen(build, screen, context) {
  const dataHome = await mkdtemp(join(tmpdir(), 'pelmora-idle-'));
  let session;
  try {
    if (screen === 'library') {
      seedLibrary(dataHome, context.sampleFolder);
      session = await openLibrary(build, dataHome, context.provider);
    } else {
      session = await openSignIn(build, dataHome);
    }
    const figures = await measure(session, context.windowMs);
    // Signing out forgets the refresh token kept in the keyring, so the next
    // run signs in through the provider again instead of refreshing.
    if (screen === 'library') await signOut(session);
    if (context.screenshots) {
      await saveScreenshots(session, context.screenshots, `${screen}-${build.label.replace(/\W+/g, '-')}`);
    }
    return figures;
  } finally {
    // Closing waits for the app's web and network processes too, so nothing
    // writes to the folder any more.
    await session?.close();
    await rm(dataHome, { recursive: true, force: true });
  }
}

// ---- report ----------------------------------------------------------------------

const range = (values, digits) => {
  const low = Math.min(...values).toFixed(digits);
  const high = Math.max(...values).toFixed(digits);
  return low === high ? low : `${low}–${high}`;
};

function report(options, results) {
  console.log('\n| build | screen | web process CPU (one core) | web process peak RSS | app CPU | X server CPU | app peak RSS |');
  console.log('|---|---|---:|---:|---:|---:|---:|');
  for (const build of options.builds) {
    for (const screen of options.screens) {
      const runs = results.filter((result) => result.build === build && result.screen === screen);
      const column = (key, digits) => range(runs.map((run) => run.figures[key]), digits);
      console.log(
        `| ${build.label} | ${screen} | ${column('webCpu', 1)}% | ${column('webPeakMiB', 0)} MiB | ` +
          `${column('appCpu', 1)}% | ${column('xCpu', 1)}% | ${column('appPeakMiB', 0)} MiB |`,
      );
    }
  }
  const misses = results.filter(
    ({ build, figures }) =>
      build === options.builds[0] && (figures.webCpu > kTargets.cpuPercent || figures.webPeakMiB > kTargets.peakMiB),
  );
  for (const { screen, figures } of misses) {
    console.log(`target missed on ${screen}: ${figures.webCpu.toFixed(1)}% CPU, ${figures.webPeakMiB.toFixed(0)} MiB`);
  }
  return misses.length === 0;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const context = { screenshots: options.screenshots, windowMs: options.windowMs };
  const scratch = await mkdtemp(join(tmpdir(), 'pelmora-idle-bench-'));
  const results = [];
  try {
    if (options.screens.includes('library')) {
      context.sampleFolder = scratch;
      makeSampleManuscripts(scratch);
      context.provider = await startIdentityProvider();
    }
    for (let run = 1; run <= options.runs; ++run) {
      for (const screen of options.screens) {
        for (const build of options.builds) {
          const figures = await measureScreen(build, screen, context);
          results.push({ build, screen, figures });
          console.log(
            `run ${run} ${screen} (${build.label}): web ${figures.webCpu.toFixed(1)}% ` +
              `${figures.webPeakMiB.toFixed(0)} MiB peak (${figures.webRssMiB.toFixed(0)} now), ` +
              `app ${figures.appCpu.toFixed(1)}%, X ${figures.xCpu.toFixed(1)}%, load ${figures.load.toFixed(1)}`,
          );
        }
      }
    }
  } finally {
    await context.provider?.close();
    await rm(scratch, { recursive: true, force: true });
  }
  process.exitCode = report(options, results) ? 0 : 1;
}

// Run, not imported (bench/pdf-export.mjs borrows its /proc readers).
if (process.argv[1] === fileURLToPath(import.meta.url)) {
  main().catch((error) => {
    console.error(error.message);
    process.exitCode = 2;
  });
}
