// The analysis service's stand-in (tests/standins/analysis-service), started
// once for a benchmark run, with access tokens minted here for the writer: the
// core's analyses run against it from pelmora-invoke and from the app alike,
// and no one signs in through the fixed loopback port.
import { spawn } from 'node:child_process';
import { createHmac, randomBytes } from 'node:crypto';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const kServer = join(dirname(fileURLToPath(import.meta.url)), '../../tests/standins/analysis-service/server.mjs');
const kTokenLifetimeSeconds = 4 * 3600;

const part = (value) => Buffer.from(JSON.stringify(value)).toString('base64url');

/**
 * `pendingPolls`: how many polls a job answers "pending" before its result;
 * a large number keeps every run going for as long as the benchmark looks.
 */
export async function startAnalysisStandIn({ startingBalance = 1000, pendingPolls = 0 } = {}) {
  const folder = await mkdtemp(join(tmpdir(), 'pelmora-bench-service-'));
  const key = randomBytes(32).toString('hex');
  const control = randomBytes(24).toString('hex');
  await writeFile(join(folder, 'key'), key, { mode: 0o600 });
  await writeFile(join(folder, 'control'), control, { mode: 0o600 });
  const server = spawn(process.execPath, [
    kServer, '--token-key-file', join(folder, 'key'), '--control-token-file', join(folder, 'control'),
    '--pending-polls', String(pendingPolls), '--starting-balance', String(startingBalance),
  ], { stdio: ['pipe', 'pipe', 'ignore'] });
  const { base_url: baseUrl } = await new Promise((resolve, reject) => {
    server.once('exit', (status) => reject(new Error(`the analysis stand-in ended (${status})`)));
    server.stdout.once('data', (line) => resolve(JSON.parse(String(line).split('\n')[0])));
  });

  const controlCall = async (path, body) => {
    const response = await fetch(`${baseUrl}/_control/${path}`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${control}`, 'Content-Type': 'application/json' },
      body: JSON.stringify(body),
      signal: AbortSignal.timeout(10000),
    });
    if (!response.ok) throw new Error(`stand-in control ${path}: ${response.status}`);
  };

  return {
    baseUrl,
    /** An access token the stand-in takes for `subject`. */
    accessToken(subject) {
      const header = part({ alg: 'HS256', typ: 'JWT' });
      const claims = part({ sub: subject, aud: baseUrl, exp: Math.floor(Date.now() / 1000) + kTokenLifetimeSeconds });
      const signature = createHmac('sha256', key).update(`${header}.${claims}`).digest('base64url');
      return `${header}.${claims}.${signature}`;
    },
    /** Requests of `operation` ("job", "users_me", …) wait until released. */
    hold: (operation) => controlCall('hold', { operation }),
    release: (operation) => controlCall('release', { operation }),
    async close() {
      server.stdin.end();
      await new Promise((resolve) => (server.exitCode === null ? server.once('exit', resolve) : resolve()));
      await rm(folder, { recursive: true, force: true });
    },
  };
}
