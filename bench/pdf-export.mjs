// The PDF export of a long report in the real window: the app started as
// `make run` starts it (with the local stand-ins of the identity provider and
// the analysis service), a writer signed in, a manuscript with N confirmed
// characters analysed by the stand-in (one character card each), then the
// analysis screen's Export PDF button clicked, the save dialog answered by
// the automation reply. For each export: the time from the click until the
// button is back (the file written), the longest pause of the window's event
// loop meanwhile (a page timer firing every 5 ms), and the web process's peak
// resident memory during the export and its resident memory 10 s after, both
// above what it held before the click; with --profile, what the web process
// held at its sampled peak by mapping and its memory over time. Builds named with --compare are
// measured the same way, one after the other. Run through
// bench/run-pdf-export-bench.sh.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, writeFileSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { loadavg, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import { startLocalRun } from '../tests/e2e/lib/local-run.mjs';
import { writeDocx } from '../tests/e2e/lib/docx.mjs';
import { withPortLock } from './lib/port-lock.mjs';
import { appProcesses, statusKiB } from './lib/processes.mjs';

const kRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const kTargets = { seconds: 10, pauseMs: 100, peakMiB: 300, keptMiB: 50 };
const kSettleMs = 10000;
// The old builds lay a long report out on the window's own thread: the page
// does not answer for minutes.
const kExportTimeoutMs = 600000;
const kPollMs = 250;

function usage() {
  return `usage: bench/run-pdf-export-bench.sh [--app PATH] [--compare LABEL=PATH]... [--runs N]
       [--cards N[,N]...] [--keep DIR] [--profile]
Exports a report of N character cards (default 600) from the analysis screen
of each build, --runs times each (default 3), and exits 1 when the first build
misses a target: at most ${kTargets.seconds} s from the click, no pause of the window's event loop
over ${kTargets.pauseMs} ms, at most ${kTargets.peakMiB} MiB above rest at peak and ${kTargets.keptMiB} MiB 10 s after.
--keep DIR keeps each build's last PDF there; --profile prints where the memory
went at the sampled peak and the web process's memory over the export.`;
}

function parseArguments(argv) {
  const { values } = parseArgs({
    args: argv,
    options: {
      app: { type: 'string', default: join(kRoot, 'build/src/platform/pelmora') },
      compare: { type: 'string', multiple: true, default: [] },
      runs: { type: 'string', default: '3' },
      cards: { type: 'string', default: '600' },
      keep: { type: 'string' },
      profile: { type: 'boolean', default: false },
    },
  });
  const compared = values.compare.map((entry) => {
    const at = entry.indexOf('=');
    if (at <= 0) throw new Error(usage());
    return { label: entry.slice(0, at), app: resolve(entry.slice(at + 1)) };
  });
  const options = {
    builds: [{ label: 'this build', app: resolve(values.app) }, ...compared],
    runs: Number(values.runs),
    cards: values.cards.split(',').map(Number),
    keep: values.keep === undefined ? null : resolve(values.keep),
    profile: values.profile,
  };
  if (!(options.runs >= 1) || options.cards.some((count) => !(count >= 1))) throw new Error(usage());
  return options;
}

// ---- the report ------------------------------------------------------------------

// A short manuscript that names nobody: the import finds no characters of
// its own, so the report holds exactly the ones added.
const kManuscript = [
  { text: 'Chapter 1', style: 'Heading1' },
  { text: 'The tide came in over the flats while the lamp burned in the tower.' },
  { text: 'Chapter 2', style: 'Heading1' },
  { text: 'In the morning the boats were counted and the nets were mended.' },
];

const cardName = (index) => `Character ${String(index + 1).padStart(4, '0')}`;

// Each report's manuscript has a text of its own: an analysis of the same
// text is copied from the manuscript that has it, whatever its cards.
async function analysedManuscript(run, cards, folder) {
  const file = join(folder, `Report of ${cards} cards.docx`);
  await writeDocx(file, [...kManuscript, { text: `The ledger counted ${cards} names.` }]);
  const imported = await run.invoke('import_manuscript', { filePath: file });
  if (!imported.ok) throw new Error(`import: ${imported.error}`);
  const manuscriptId = imported.value.id;
  const added = await run.session.executeAsync(
    `const [manuscriptId, names, done] = arguments;
     (async () => {
       for (const name of names) await window.__PELMORA_IPC__.invoke('add_character', { manuscriptId, name, aliases: null });
     })().then(() => done(null), (error) => done(String(error)));`,
    [manuscriptId, Array.from({ length: cards }, (_, index) => cardName(index))],
  );
  if (added !== null) throw new Error(`add_character: ${added}`);
  const analysed = await run.invoke('run_analysis', { manuscriptId, accessToken: await run.accessToken(), analysisType: 'standard' });
  if (!analysed.ok) throw new Error(`run_analysis: ${analysed.error}`);
  return imported.value.title;
}

// From the library (opened afresh, so that it lists the new manuscript) to
// the manuscript's analysis screen.
async function openAnalysis(session, title) {
  await session.click(await session.findElement('.topbar-nav .topbar-link'));
  await session.click(await session.findElement('.topbar-logo'));
  await session.waitFor(
    `return [...document.querySelectorAll('.manuscript-card')].some((card) => card.textContent.includes(arguments[0]));`,
    [title],
  );
  await session.execute(
    `const card = [...document.querySelectorAll('.manuscript-card')].find((each) => each.textContent.includes(arguments[0]));
     card.querySelector('.btn-outline').click();`,
    [title],
  );
  await session.waitFor(`return document.querySelector('.page-header .btn-primary')?.textContent === '✦ Analyse';`);
  await session.click(await session.findElement('.page-header .btn-primary'));
  await session.waitFor("return document.querySelector('.analysis-header-actions .btn-ghost');", [], 60000);
}

// ---- one export --------------------------------------------------------------------

function webProcess(run) {
  return appProcesses(run.session).web;
}

// Clicks Export PDF with a page timer running; the page keeps what it saw in
// window.__pdfExport once the button is back.
const kClickScript = `
  const button = document.querySelector('.analysis-header-actions .btn-ghost');
  window.__pdfExport = null;
  let last = performance.now();
  let longest = 0;
  const timer = setInterval(() => {
    const now = performance.now();
    longest = Math.max(longest, now - last);
    last = now;
  }, 5);
  let began = false;
  const started = performance.now();
  const observer = new MutationObserver(() => {
    if (button.disabled) began = true;
    else if (began) {
      observer.disconnect();
      clearInterval(timer);
      window.__pdfExport = {
        ms: performance.now() - started,
        pauseMs: Math.max(longest, performance.now() - last) - 5,
        banner: document.querySelector('.error-banner span')?.textContent ?? null,
      };
    }
  });
  observer.observe(button, { attributes: true, attributeFilter: ['disabled'] });
  button.click();`;

// Asks the page for the outcome until it has one; a page that does not
// answer (the old builds' frozen window) is asked again.
async function exportOutcome(session) {
  const deadline = Date.now() + kExportTimeoutMs;
  for (;;) {
    try {
      const outcome = await session.execute('return window.__pdfExport;');
      if (outcome) return outcome;
    } catch (error) {
      if (Date.now() > deadline) throw error;
    }
    if (Date.now() > deadline) throw new Error('the export did not end');
    await sleep(kPollMs);
  }
}

// ---- where the memory goes (--profile) -------------------------------------------

// The process's resident memory by mapping: a file's path, or an anonymous
// mapping's permissions and reserved size.
async function residentByMapping(pid) {
  const groups = new Map();
  let key = null;
  for (const line of (await readFile(`/proc/${pid}/smaps`, 'utf8')).split('\n')) {
    const head = /^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \S+\s*(.*)$/.exec(line);
    if (head) {
      const reservedMiB = (parseInt(head[2], 16) - parseInt(head[1], 16)) / 1048576;
      key = head[4] || `[anon ${head[3]} ${reservedMiB >= 64 ? `${Math.round(reservedMiB)} MiB` : '<64 MiB'}]`;
    } else if (key && line.startsWith('Rss:')) {
      groups.set(key, (groups.get(key) ?? 0) + Number(line.split(/\s+/)[1]));
    }
  }
  return groups;
}

const total = (groups) => [...groups.values()].reduce((sum, kib) => sum + kib, 0);

// Samples the mappings while the export runs, keeping the largest sample and
// a timeline of the total.
function profileWhile(pid, done) {
  const profile = { peak: new Map(), timeline: [] };
  const started = Date.now();
  const loop = (async () => {
    while (!done.value) {
      try {
        const groups = await residentByMapping(pid);
        profile.timeline.push([Date.now() - started, total(groups)]);
        if (total(groups) > total(profile.peak)) profile.peak = groups;
      } catch {
        // the process ended
      }
      await sleep(100);
    }
  })();
  return { profile, loop };
}

function printProfile(rest, profile) {
  const rows = [...profile.peak.entries()]
    .map(([key, kib]) => [key, (kib - (rest.get(key) ?? 0)) / 1024])
    .filter(([, mib]) => Math.abs(mib) >= 2)
    .sort((a, b) => b[1] - a[1]);
  console.log(`  at the sampled peak (${signed((total(profile.peak) - total(rest)) / 1024)} MiB above rest):`);
  for (const [key, mib] of rows) console.log(`    ${signed(mib)} MiB ${key}`);
  const points = profile.timeline.map(([ms, kib]) => `${(ms / 1000).toFixed(1)}:${signed((kib - total(rest)) / 1024)}`);
  console.log(`  timeline (s:MiB above rest): ${points.join(' ')}`);
}

async function measureExport(run, target, options) {
  const web = webProcess(run);
  const rest = options.profile ? await residentByMapping(web) : null;
  // Writing 5 resets the process's peak resident size (VmHWM) to its current one.
  writeFileSync(`/proc/${web}/clear_refs`, '5');
  const restKiB = statusKiB(web, 'VmRSS');
  const done = { value: false };
  const sampling = options.profile ? profileWhile(web, done) : null;
  await run.session.execute(kClickScript);
  const outcome = await exportOutcome(run.session);
  done.value = true;
  if (sampling) {
    await sampling.loop;
    printProfile(rest, sampling.profile);
  }
  const peakKiB = statusKiB(web, 'VmHWM');
  await sleep(kSettleMs);
  const pages = Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [target], { encoding: 'utf8' }))?.[1]);
  return {
    seconds: outcome.ms / 1000,
    pauseMs: outcome.pauseMs,
    banner: outcome.banner,
    restMiB: restKiB / 1024,
    peakMiB: (peakKiB - restKiB) / 1024,
    keptMiB: (statusKiB(web, 'VmRSS') - restKiB) / 1024,
    pages,
    load: loadavg()[0],
  };
}

async function measureBuild(build, options) {
  const folder = await mkdtemp(join(tmpdir(), 'pelmora-pdf-bench-'));
  const target = join(folder, 'report.pdf');
  process.env.PELMORA_APP = build.app;
  const run = await startLocalRun({ dialogReply: target, env: { LANGUAGE: 'en' } });
  const results = [];
  try {
    // A build measured before this one left its session in the keyring.
    await withPortLock(() => run.waitForLibrary());
    await run.session.setTimeouts({ script: 120000 });
    for (const cards of options.cards) {
      await openAnalysis(run.session, await analysedManuscript(run, cards, folder));
      for (let index = 1; index <= options.runs; ++index) {
        const figures = await measureExport(run, target, options);
        results.push({ build, cards, figures });
        console.log(
          `${build.label}, ${cards} cards, export ${index}: ${figures.seconds.toFixed(1)} s, ` +
            `longest pause ${figures.pauseMs.toFixed(0)} ms, peak ${signed(figures.peakMiB)} MiB ` +
            `(rest ${figures.restMiB.toFixed(0)} MiB), ${signed(figures.keptMiB)} MiB 10 s after, ` +
            `${figures.pages} pages${figures.banner ? `, banner "${figures.banner}"` : ''}, load ${figures.load.toFixed(1)}`,
        );
      }
      if (options.keep) {
        mkdirSync(options.keep, { recursive: true });
        copyFileSync(target, join(options.keep, `${build.label.replace(/\W+/g, '-')}-${cards}-cards.pdf`));
      }
    }
  } finally {
    await run.invoke('auth_logout').catch(() => {});
    await run.close();
    await rm(folder, { recursive: true, force: true });
  }
  return results;
}

// ---- report ----------------------------------------------------------------------

const range = (values, digits) => {
  const low = Math.min(...values).toFixed(digits);
  const high = Math.max(...values).toFixed(digits);
  return low === high ? low : `${low}–${high}`;
};

// Memory above rest may come out below it once the export is over.
const signed = (value) => `${value < 0 ? '−' : '+'}${Math.abs(value).toFixed(0)}`;
const signedRange = (values) => {
  const [low, high] = [signed(Math.min(...values)), signed(Math.max(...values))];
  return low === high ? low : `${low} to ${high}`;
};

function missesOf(figures) {
  const misses = [];
  if (figures.banner !== null) misses.push(`the export failed: ${figures.banner}`);
  if (figures.seconds > kTargets.seconds) misses.push(`${figures.seconds.toFixed(1)} s`);
  if (figures.pauseMs > kTargets.pauseMs) misses.push(`a pause of ${figures.pauseMs.toFixed(0)} ms`);
  if (figures.peakMiB > kTargets.peakMiB) misses.push(`${figures.peakMiB.toFixed(0)} MiB at peak`);
  if (figures.keptMiB > kTargets.keptMiB) misses.push(`${figures.keptMiB.toFixed(0)} MiB kept`);
  return misses;
}

function report(options, results) {
  console.log('\n| build | cards | pages | from the click | longest pause | web process peak above rest | 10 s after |');
  console.log('|---|---:|---:|---:|---:|---:|---:|');
  for (const build of options.builds) {
    for (const cards of options.cards) {
      const runs = results.filter((result) => result.build === build && result.cards === cards).map((result) => result.figures);
      const column = (key, digits) => range(runs.map((figures) => figures[key]), digits);
      const memory = (key) => signedRange(runs.map((figures) => figures[key]));
      console.log(
        `| ${build.label} | ${cards} | ${column('pages', 0)} | ${column('seconds', 1)} s | ${column('pauseMs', 0)} ms | ` +
          `${memory('peakMiB')} MiB | ${memory('keptMiB')} MiB |`,
      );
    }
  }
  const misses = results
    .filter(({ build }) => build === options.builds[0])
    .flatMap(({ cards, figures }) => missesOf(figures).map((miss) => `${cards} cards: ${miss}`));
  for (const miss of misses) console.log(`target missed: ${miss}`);
  return misses.length === 0;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const results = [];
  for (const build of options.builds) results.push(...(await measureBuild(build, options)));
  process.exitCode = report(options, results) ? 0 : 1;
}

main().catch((error) => {
  console.error(error.message);
  process.exitCode = 2;
});
