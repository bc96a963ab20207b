// Data folders for the screen benchmarks, made once per run and copied for
// each session: the writer's library of small manuscripts, and the shelf (one
// volume of six novels, its names awaiting review, and its three stored
// reports from the analysis stand-in).
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdirSync, rmSync } from 'node:fs';
import { mkdtemp } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { kStandInWriters, startLocalRun } from '../../tests/e2e/lib/local-run.mjs';
import { writeShelfDocx } from './shelf-manuscript.mjs';
import { withPortLock } from './port-lock.mjs';

export const kWriter = kStandInWriters[0];
const kAppFolder = 'com.pelmora.desktop';
const kAnalysisTypes = ['standard', 'deep', 'structural'];
const kAnalysisTimeoutMs = 180000;

/** The build folder whose app and tools are used (PELMORA_APP is BUILD/src/platform/pelmora). */
export function useBuild(buildDir) {
  process.env.PELMORA_APP = join(buildDir, 'src/platform/pelmora');
}

// Imports each file for the writer through the core's own command, into the
// data folder the app opens under `dataHome`; returns the replies.
export function importForWriter(buildDir, dataHome, files) {
  const invoke = join(buildDir, 'src/pelmora-invoke');
  const encode = (value) => Buffer.from(JSON.stringify(value)).toString('base64url');
  const idToken = `${encode({ alg: 'none' })}.${encode({ sub: kWriter.accountId, name: 'Imogen Vale' })}.sig`;
  const dataDir = join(dataHome, kAppFolder);
  mkdirSync(dataDir, { recursive: true });
  return files.map((file) => {
    const reply = execFileSync(invoke, ['--data-dir', dataDir, '--id-token', idToken, 'import_manuscript', JSON.stringify({ filePath: file })], {
      encoding: 'utf8',
      maxBuffer: 1 << 26,
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    return JSON.parse(reply);
  });
}

/** A library of `count` copies of a generated 3,000-word novel. */
export async function makeLibraryData(buildDir, count) {
  const dataHome = await mkdtemp(join(tmpdir(), 'pelmora-bench-library-'));
  const sources = join(dataHome, 'sources');
  execFileSync(join(buildDir, 'bench/bench_import'), ['--generate', sources, '--words', '3000'], { stdio: 'ignore' });
  const files = [];
  for (let index = 1; index <= count; ++index) {
    const file = join(sources, `Manuscript ${String(index).padStart(3, '0')}.docx`);
    copyFileSync(join(sources, 'The Salt Road.docx'), file);
    files.push(file);
  }
  importForWriter(buildDir, dataHome, files);
  rmSync(sources, { recursive: true, force: true });
  return dataHome;
}

/**
 * The shelf: the volume imported for the writer, and one stored report of
 * each type made by the analysis stand-in through the real app. Resolves
 * with the data folder and the manuscript.
 */
export async function makeShelfData(buildDir) {
  const dataHome = await mkdtemp(join(tmpdir(), 'pelmora-bench-shelf-'));
  const source = join(dataHome, 'The Tidewater Shelf.docx');
  await writeShelfDocx(source);
  const [manuscript] = importForWriter(buildDir, dataHome, [source]);
  rmSync(source);
  const run = await startLocalRun({ writer: kWriter, dataHome });
  try {
    await withPortLock(() => run.signIn());
    await run.session.setTimeouts({ script: kAnalysisTimeoutMs });
    const accessToken = await run.accessToken();
    for (const analysisType of kAnalysisTypes) {
      const reply = await run.invoke('run_analysis', { manuscriptId: manuscript.id, accessToken, analysisType });
      if (!reply.ok) throw new Error(`the ${analysisType} analysis failed: ${reply.error}`);
    }
    await run.invoke('auth_logout');
  } finally {
    await run.stop();
  }
  // The next sessions sign in afresh: no tokens kept in the page's storage.
  rmSync(join(dataHome, kAppFolder, 'webview'), { recursive: true, force: true });
  rmSync(join(dataHome, kAppFolder, 'local-services'), { recursive: true, force: true });
  return { dataHome, manuscript };
}

/** A fresh copy of a prepared data folder, for one session. */
export async function copyData(template) {
  const dataHome = await mkdtemp(join(tmpdir(), 'pelmora-bench-session-'));
  cpSync(join(template, kAppFolder), join(dataHome, kAppFolder), { recursive: true });
  return dataHome;
}
