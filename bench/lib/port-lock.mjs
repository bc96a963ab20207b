// The sign-in's redirect port is fixed (9742): a benchmark that signs in
// holds the lock the tests hold around it, so that no other checkout's
// sign-in binds it meanwhile.
import { spawn } from 'node:child_process';

const kPortLock = '/tmp/pelmora-9742.lock';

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
