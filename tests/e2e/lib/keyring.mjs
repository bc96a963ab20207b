// The test keyring as a writer's desktop has it (scripts/with-keyring.sh):
// locked as after a login without its password, unlocked again at a prompt,
// and the desktop's prompter played by fake-keyring-prompter, which refuses
// every prompt or types the keyring's password, counting them.
import { execFile, spawn } from 'node:child_process';
import { promisify } from 'node:util';

import { until } from './local-run.mjs';

const run = promisify(execFile);
const kToolTimeoutMs = 10000;

function secretService(method, ...args) {
  return run('gdbus', ['call', '--session', '--dest', 'org.freedesktop.secrets', '--object-path',
    '/org/freedesktop/secrets', '--method', `org.freedesktop.Secret.Service.${method}`, ...args], { timeout: kToolTimeoutMs });
}

// The default keyring, locked as after a login without its password.
export async function lockDefaultKeyring() {
  const { stdout } = await secretService('ReadAlias', 'default');
  const collection = /'([^']+)'/.exec(stdout)[1];
  await secretService('Lock', `['${collection}']`);
}

// The desktop's prompter: it refuses every prompt, or, given the keyring's
// password, types it. `prompts()` lists what it was asked.
export async function startPrompter(password) {
  const prompter = spawn(process.env.PELMORA_FAKE_KEYRING_PROMPTER, password ? [password] : [], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const ended = new Promise((resolve) => prompter.on('exit', resolve));
  let output = '';
  prompter.stdout.on('data', (chunk) => (output += chunk));
  await new Promise((resolve, reject) => {
    ended.then((status) => reject(new Error(`the prompter ended (${status}) before it was ready`)));
    prompter.stdout.on('data', () => output.includes('ready\n') && resolve());
  });
  return {
    prompts: () => output.split('\n').filter((line) => line.startsWith('prompt ')),
    // The prompter's line may still be on its way through the pipe.
    waitForPrompts: (count) =>
      until(() => output.split('\n').filter((line) => line.startsWith('prompt ')).length >= count, 5000,
        () => `the keyring asked ${output.split('\n').filter((line) => line.startsWith('prompt ')).length} times`),
    // The next prompter can own the prompter's name only once this one is gone.
    stop: () => {
      prompter.kill();
      return ended;
    },
  };
}

// The writer unlocks the default keyring at a prompt (a read of a kept item asks).
export async function unlockDefaultKeyring() {
  const prompter = await startPrompter(process.env.PELMORA_TEST_KEYRING_PASSWORD);
  try {
    await run('secret-tool', ['lookup', 'service', 'pelmora', 'account', 'refresh_token'], { timeout: kToolTimeoutMs })
      .catch(() => {});
  } finally {
    await prompter.stop();
  }
}

// The items kept under "pelmora", locked or not, without unlocking anything.
export async function keptAccounts() {
  const { stdout, stderr } = await run('secret-tool', ['search', '--all', 'service', 'pelmora'], { timeout: kToolTimeoutMs })
    .catch((error) => error);
  return [...`${stdout}${stderr}`.matchAll(/^attribute\.account = (.*)$/gm)].map((match) => match[1]).sort();
}
