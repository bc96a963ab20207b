// Data folders for the screen benchmarks, made once per run and copied for
// each session: the writer's library of small manuscripts, and the shelf (one
// volume of six novels, its names awaiting review, and its three stored
// reports from the analysis stand-in). Everything goes through the core's own
// commands (pelmora-invoke), for the writer of the stand-in identity provider.
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdirSync, rmSync } from 'node:fs';
import { mkdtemp } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { keepSessionPair, unsignedIdToken } from '../../tests/e2e/lib/kept-session.mjs';
import { kStandInWriters } from '../../tests/e2e/lib/local-run.mjs';
import { kShelf, writeShelfDocx } from './shelf-manuscript.mjs';

export const kWriter = kStandInWriters[0];
const kAppFolder = 'com.pelmora.desktop';
const kAnalysisTypes = ['standard', 'deep', 'structural'];

const writerIdToken = () =>
  unsignedIdToken({ sub: kWriter.accountId, name: 'Imogen Vale', exp: Math.floor(Date.now() / 1000) + 4 * 3600 });

/** Runs one command of the core for the writer in the data folder under `dataHome`; its JSON reply. */
export function invokeForWriter(buildDir, dataHome, command, args, { service = null } = {}) {
  const dataDir = join(dataHome, kAppFolder);
  mkdirSync(dataDir, { recursive: true });
  const options = ['--data-dir', dataDir, '--id-token', writerIdToken()];
  if (service) options.push('--access-token', service.accessToken(kWriter.accountId), '--service-url', service.baseUrl);
  const reply = execFileSync(join(buildDir, 'src/pelmora-invoke'), [...options, command, JSON.stringify(args)], {
    encoding: 'utf8',
    maxBuffer: 1 << 28,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return JSON.parse(reply);
}

/** A library of `count` copies of a generated 3,000-word novel. */
export async function makeLibraryData(buildDir, count) {
  const dataHome = await mkdtemp(join(tmpdir(), 'pelmora-bench-library-'));
  const sources = join(dataHome, 'sources');
  execFileSync(join(buildDir, 'bench/bench_import'), ['--generate', sources, '--words', '3000'], { stdio: 'ignore' });
  for (let index = 1; index <= count; ++index) {
    const file = join(sources, `Manuscript ${String(index).padStart(3, '0')}.docx`);
    copyFileSync(join(sources, 'The Salt Road.docx'), file);
    invokeForWriter(buildDir, dataHome, 'import_manuscript', { filePath: file });
  }
  rmSync(sources, { recursive: true, force: true });
  return dataHome;
}

/**
 * The shelf: the volume imported for the writer, and one stored report of
 * each type made by the analysis stand-in `service` (one character card for
 * each speaking character: 528 with the default shelf). Resolves with the
 * data folder and the manuscript.
 */
export async function makeShelfData(buildDir, service, shelf = kShelf) {
  const dataHome = await mkdtemp(join(tmpdir(), 'pelmora-bench-shelf-'));
  const source = join(dataHome, `${shelf.title}.docx`);
  await writeShelfDocx(source, shelf);
  const manuscript = invokeForWriter(buildDir, dataHome, 'import_manuscript', { filePath: source });
  rmSync(source);
  for (const analysisType of kAnalysisTypes) {
    const accessToken = service.accessToken(kWriter.accountId);
    invokeForWriter(buildDir, dataHome, 'run_analysis', { manuscriptId: manuscript.id, accessToken, analysisType }, { service });
  }
  return { dataHome, manuscript };
}

/**
 * The writer's session kept in the run's keyring (scripts/with-keyring.sh),
 * as a sign-in leaves it: every later start of the app restores it, with an
 * access token that `service` takes.
 */
export function keepWriterSignedIn(service) {
  return keepSessionPair(service.accessToken(kWriter.accountId), writerIdToken());
}

/** A fresh copy of a prepared data folder, for one session. */
export async function copyData(template) {
  const dataHome = await mkdtemp(join(tmpdir(), 'pelmora-bench-session-'));
  cpSync(join(template, kAppFolder), join(dataHome, kAppFolder), { recursive: true });
  return dataHome;
}
