// Running the app under valgrind's memcheck for one test, and reading back
// the memory errors it found.
import { mkdtemp, readFile, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { appBinary } from './app.mjs';

const kWrapper = join(dirname(fileURLToPath(import.meta.url)), 'under-memcheck.sh');

// What startApp needs to run the app under memcheck, and the folder of its reports.
export async function memcheckRun() {
  const folder = await mkdtemp(join(tmpdir(), 'pelmora-memcheck-'));
  return {
    folder,
    binary: kWrapper,
    env: {
      PELMORA_MEMCHECK_APP: appBinary(),
      PELMORA_MEMCHECK_LOG: join(folder, 'memcheck.%p.log'),
      Malloc: '1',
      G_SLICE: 'always-malloc',
    },
    remove: () => rm(folder, { recursive: true, force: true }),
  };
}

// The reports' invalid reads, writes and frees whose stack passes through a
// frame matching `frame`, each as its lines of text.
export async function memoryErrors(folder, frame) {
  const errors = [];
  for (const name of await readdir(folder)) {
    const lines = (await readFile(join(folder, name), 'utf8')).split('\n').map((line) => line.replace(/^==\d+== ?/, ''));
    let record = null;
    for (const line of lines) {
      if (/^Invalid (read|write|free)/.test(line)) {
        record = [line];
        errors.push(record);
      } else if (line.trim() === '') {
        record = null;
      } else if (record) {
        record.push(line);
      }
    }
  }
  return errors.filter((record) => record.some((line) => frame.test(line))).map((record) => record.join('\n'));
}
