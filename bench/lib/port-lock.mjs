// The sign-in's loopback port is fixed: every checkout on this machine takes
// the same lock file while one of its runs may bind it.
import { spawn } from 'node:child_process';

export const kPortLock = '/tmp/pelmora-9742.lock';

/** Holds the port's lock while `work` runs. */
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
