// What the window costs, screen by screen, in the real app driven through
// WebKitWebDriver: CPU and memory at rest, the progress view while a run goes
// on, and the time from a click to the frame that shows its outcome. Run
// through bench/run-idle-bench.sh; every figure is the median of --runs
// sessions with its spread, and a median past its target makes it exit 1.
//
// Sessions, each on a fresh copy of data prepared once per run:
// - sign-in: a fresh data folder, the sign-in screen with its typed tagline;
// - library: 200 manuscripts of the writer; at rest, then the logo clicked
//   from the settings screen until the cards on screen are painted;
// - shelf: one volume of six generated novels (about 717,000 words, 528
//   speaking characters, 533 names awaiting review) with a stored report of
//   each type from the analysis stand-in: its overview opened from the
//   library card, the review with names approved, the report at rest, and the
//   progress view of a run whose job the stand-in keeps pending.
// After the sign-in sessions the writer's session is kept in the run's
// keyring, so no session signs in through the fixed loopback port, and the
// app's analysis service is a stand-in started for the run. The helpers are
// exported for other benchmarks of the same screens.
import { rm } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';
import { mkdirSync, writeFileSync } from 'node:fs';

import { startApp } from '../tests/e2e/lib/app.mjs';
import { clickText, waitForText } from '../tests/e2e/lib/screen.mjs';
import { startAnalysisStandIn } from './lib/analysis-standin.mjs';
import { copyData, keepWriterSignedIn, makeLibraryData, makeShelfData } from './lib/bench-data.mjs';
import { FigureTable } from './lib/figures.mjs';
import { clickToPainted } from './lib/page-timing.mjs';
import { cpuOverWindow } from './lib/processes.mjs';

const kRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const kSettleMs = 8000;
const kLibrarySize = 200;
const kClicksPerSession = 5;
const kAllSessions = ['sign-in', 'library', 'shelf'];

export const kTargets = {
  restCpuPercent: 5,
  restMiB: 250,
  progressWebCpuPercent: 5,
  progressAppCpuPercent: 2,
  libraryMs: 100,
  overviewMs: 300,
  approveMs: 50,
};

function usage() {
  return `usage: bench/run-idle-bench.sh [--build DIR] [--compare LABEL=DIR]... [--runs N]
       [--sessions sign-in,library,shelf] [--seconds S] [--screenshots DIR]
Measures each build (a build folder; default ./build) in N sessions of each
kind (default 3), CPU over S seconds (default 10; twice that on the progress
view) after ${kSettleMs / 1000} s at rest, and exits 1 when a median of the first
build misses its target.`;
}

function parseArguments(argv) {
  const options = {
    builds: [{ label: 'this build', dir: resolve(process.env.PELMORA_BUILD_DIR ?? join(kRoot, 'build')) }],
    runs: 3,
    sessions: kAllSessions,
    screenshots: null,
    windowMs: 10000,
  };
  for (let index = 0; index < argv.length; index += 2) {
    const [flag, value] = [argv[index], argv[index + 1]];
    if (value === undefined) throw new Error(usage());
    if (flag === '--build') options.builds[0].dir = resolve(value);
    else if (flag === '--compare') {
      const at = value.indexOf('=');
      if (at <= 0) throw new Error(usage());
      options.builds.push({ label: value.slice(0, at), dir: resolve(value.slice(at + 1)) });
    } else if (flag === '--runs') options.runs = Number(value);
    else if (flag === '--sessions') options.sessions = value.split(',');
    else if (flag === '--screenshots') options.screenshots = resolve(value);
    else if (flag === '--seconds') options.windowMs = Number(value) * 1000;
    else throw new Error(usage());
  }
  if (!(options.runs >= 1) || !(options.windowMs > 0) || options.sessions.some((name) => !kAllSessions.includes(name))) {
    throw new Error(usage());
  }
  return options;
}

async function saveScreenshot(session, folder, name) {
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await session.executeAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));');
  writeFileSync(join(folder, `${name}.png`), await session.screenshot());
}

// ---- sessions -----------------------------------------------------------------------

async function signInSession(build, table, context) {
  const app = await startApp({ binary: join(build.dir, 'src/platform/pelmora') });
  try {
    await app.session.waitFor('return document.querySelector(".signin-button") !== null;');
    await sleep(kSettleMs);
    const rest = await cpuOverWindow(app.session, context.windowMs);
    table.add('sign-in: web process CPU at rest', rest.webCpu, { unit: '%', atMost: kTargets.restCpuPercent });
    table.add('sign-in: app process CPU at rest', rest.appCpu, { unit: '%' });
    table.add('sign-in: web process peak memory', rest.webPeakMiB, { unit: 'MiB', atMost: kTargets.restMiB, digits: 0 });
    await saveScreenshot(app.session, context.screenshots, `sign-in-${build.slug}`);
  } finally {
    await app.close();
  }
}

/**
 * The app on a fresh copy of the data folder `template`, with the writer's
 * session restored from the run's keyring and the run's analysis stand-in as
 * its service; `work` gets the app ({session, …}) on the library.
 */
export async function signedInSession(build, template, service, work) {
  const app = await startApp({
    binary: join(build.dir, 'src/platform/pelmora'),
    dataHome: await copyData(template),
    env: { PELMORA_AUTOMATION_ANALYSIS_SERVICE_URL: service.baseUrl },
  });
  try {
    await app.session.waitFor('return !!document.querySelector(".topbar");', [], 30000);
    await work(app);
  } finally {
    await app.close();
  }
}

// Stays on the screen for a while, then reads what it costs.
async function atRest(run, table, screen, windowMs, { cpuTarget = kTargets.restCpuPercent, state = 'at rest' } = {}) {
  await sleep(kSettleMs);
  const rest = await cpuOverWindow(run.session, windowMs);
  table.add(`${screen}: web process CPU ${state}`, rest.webCpu, { unit: '%', atMost: cpuTarget });
  table.add(`${screen}: web process memory ${state}`, rest.webRssMiB, { unit: 'MiB', atMost: kTargets.restMiB, digits: 0 });
  table.add(`${screen}: web process peak memory so far`, rest.webPeakMiB, { unit: 'MiB', digits: 0 });
  return rest;
}

// The library's cards are painted when every card is, or when the drawn
// cards fill the screen (a long list draws the rest as the writer scrolls).
const kLibraryShown = `const grid = document.querySelector('.manuscript-grid');
  if (!grid || document.querySelector('.main-content .spinner')) return false;
  const cards = grid.querySelectorAll('.manuscript-card');
  const screenBottom = document.querySelector('.main-content').getBoundingClientRect().bottom;
  return cards.length === ${kLibrarySize}
    || (cards.length > 0 && cards[cards.length - 1].getBoundingClientRect().top >= screenBottom);`;

async function librarySession(build, table, context) {
  await signedInSession(build, context.libraryData, context.service, async (run) => {
    await run.session.waitFor(kLibraryShown);
    await atRest(run, table, 'library, 200 manuscripts', context.windowMs);
    await saveScreenshot(run.session, context.screenshots, `library-${build.slug}`);
    for (let click = 0; click < kClicksPerSession; ++click) {
      await clickText(run.session, '.topbar-link', 'Settings');
      await waitForText(run.session, '.page-title', 'Settings');
      const ms = await clickToPainted(run.session, { selector: '.topbar-logo' }, kLibraryShown);
      table.add('library: click on the logo to its cards painted', ms, { unit: 'ms', atMost: kTargets.libraryMs });
    }
  });
}

const kOverviewShown = `return !!document.querySelector('.detail-stats') && !!document.querySelector('.chapter-card');`;
const kReviewShown = `return !!document.querySelector('.cr-pending-card');`;

// The pending count in the review's heading, "Needs Review · 533".
const pendingCount = (session) =>
  session.execute(`const heading = [...document.querySelectorAll('.section-heading')].find((element) => /·\\s*\\d+/.test(element.textContent));
    return heading ? Number(heading.textContent.match(/(\\d+)\\s*$/)[1]) : null;`);

async function shelfSession(build, table, context) {
  await signedInSession(build, context.shelfData.dataHome, context.service, async (run) => {
    const { session } = run;
    const title = context.shelfData.manuscript.title;
    await session.waitFor('return !!document.querySelector(".manuscript-card");');
    for (let click = 0; click < kClicksPerSession; ++click) {
      const ms = await clickToPainted(session, { selector: '.manuscript-card' }, kOverviewShown);
      table.add('overview: click on the card to the structure painted', ms, { unit: 'ms', atMost: kTargets.overviewMs });
      if (click + 1 < kClicksPerSession) {
        await clickText(session, '.breadcrumb-link', 'Library');
        await session.waitFor('return !!document.querySelector(".manuscript-card");');
      }
    }
    await atRest(run, table, 'overview', context.windowMs);

    await clickText(session, '.page-header button', 'Characters');
    await session.waitFor(kReviewShown, [], 30000);
    await atRest(run, table, 'review', context.windowMs);
    for (let click = 0; click < kClicksPerSession; ++click) {
      const before = await pendingCount(session);
      const shown = `const heading = [...document.querySelectorAll('.section-heading')].find((element) => element.textContent.includes('·'));
        return !!heading && heading.textContent.trim().endsWith('· ${before - 1}');`;
      const ms = await clickToPainted(session, { selector: '.cr-pending-card .btn-primary' }, shown);
      table.add('review: approve one pending name, click to painted', ms, { unit: 'ms', atMost: kTargets.approveMs });
    }

    await clickText(session, '.breadcrumb-link', title);
    await session.waitFor(kOverviewShown, [], 30000);
    await clickText(session, '.page-header button', 'Analyse', { partial: true });
    await session.waitFor('return !!document.querySelector(".analysis-report");', [], 30000);
    await atRest(run, table, 'report', context.windowMs);

    await clickText(session, 'button', 'New Analysis', { partial: true });
    // A restored session has not asked for the balance yet: the modal does.
    await session.execute('document.querySelector(".analysis-modal-refresh")?.click();');
    await clickText(session, '.analysis-modal-option-title', 'Standard', { partial: true });
    await clickText(session, '.analysis-modal-buttons button', '✦ Run Analysis');
    await session.waitFor('return !!document.querySelector(".analysis-running");');
    const progress = await atRest(run, table, 'progress view', 2 * context.windowMs, {
      cpuTarget: kTargets.progressWebCpuPercent,
      state: 'while the run goes on',
    });
    table.add('progress view: app process CPU while the run goes on', progress.appCpu, {
      unit: '%',
      atMost: kTargets.progressAppCpuPercent,
    });
    table.add('progress view: X server CPU', progress.xCpu, { unit: '%' });
    await saveScreenshot(session, context.screenshots, `progress-${build.slug}`);
  });
}

const kSessions = { 'sign-in': signInSession, library: librarySession, shelf: shelfSession };

export { atRest, saveScreenshot };

async function main() {
  const options = parseArguments(process.argv.slice(2));
  for (const build of options.builds) build.slug = build.label.replace(/\W+/g, '-');
  const tables = options.builds.map((build) => new FigureTable(`${build.label} (${build.dir})`));
  const context = { screenshots: options.screenshots, windowMs: options.windowMs };
  const prepared = [];
  try {
    // The sign-in screen first: afterwards the writer's session is kept in
    // the run's keyring, and every start restores it.
    const rounds = async (names) => {
      for (let run = 1; run <= options.runs; ++run) {
        for (const name of names) {
          for (const [index, build] of options.builds.entries()) {
            const started = Date.now();
            await kSessions[name](build, tables[index], context);
            console.log(`run ${run}: ${name} session (${build.label}) done in ${((Date.now() - started) / 1000).toFixed(0)} s`);
          }
        }
      }
    };
    if (options.sessions.includes('sign-in')) await rounds(['sign-in']);
    const tools = options.builds[0].dir;
    const preparing = await startAnalysisStandIn();
    try {
      if (options.sessions.includes('library')) {
        console.log(`preparing a library of ${kLibrarySize} manuscripts…`);
        context.libraryData = await makeLibraryData(tools, kLibrarySize);
        prepared.push(context.libraryData);
      }
      if (options.sessions.includes('shelf')) {
        console.log('preparing the shelf: six novels and their three reports…');
        context.shelfData = await makeShelfData(tools, preparing);
        prepared.push(context.shelfData.dataHome);
        console.log(`the shelf: ${context.shelfData.manuscript.word_count} words`);
      }
    } finally {
      await preparing.close();
    }
    // The sessions' runs stay under way: every poll finds the job pending.
    context.service = await startAnalysisStandIn({ pendingPolls: 1_000_000 });
    await keepWriterSignedIn(context.service);
    await rounds(options.sessions.filter((name) => name !== 'sign-in'));
  } finally {
    await context.service?.close();
    for (const folder of prepared) await rm(folder, { recursive: true, force: true });
  }
  for (const table of tables) table.print();
  const misses = tables[0].misses();
  for (const row of misses) console.log(`target missed: ${row}`);
  process.exitCode = misses.length === 0 ? 0 : 1;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  main().catch((error) => {
    console.error(error.stack ?? error.message);
    process.exitCode = 2;
  });
}
