// scripts/install-deps.sh when apt-get fails: it says what went wrong (no
// network, a lock held, packages apt does not know), and sends to root only
// a user who lacks the right. Every command it runs is a stand-in on a PATH
// of this test's own: no package is installed, nothing reaches the network.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { chmod, mkdir, mkdtemp, readFile, rm, symlink, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

const kScript = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'install-deps.sh');
// The system tools the script runs besides the stand-ins.
const kTools = ['bash', 'cat', 'dirname', 'env', 'grep', 'mktemp', 'rm', 'sed', 'sort', 'tee', 'tr'];

// apt-get's own texts for the failures.
const kOffline = "E: Failed to fetch http://deb.debian.org/debian/pool/main/c/cmake/cmake_3.25.1-1_amd64.deb  Temporary failure resolving 'deb.debian.org'\nE: Some files failed to download";
const kLocked = 'E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)\nE: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?';
const kUnknown = "E: Unable to locate package libcld2-dev\nE: Package 'fonts-nanum' has no installation candidate\nE: Unable to locate package libcld2-dev";
const kOnlyRoot = /only root can install/;

let folder;
before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'pelmora-install-deps-'));
});
after(async () => {
  if (folder) await rm(folder, { recursive: true, force: true });
});

// Runs the script (--packages-only) as user `uid`, with sudo when `sudo`
// says how it answers, and apt-get's install step writing `aptText` and
// ending with `aptStatus`. Returns the script's status, its error text, and
// the apt-get calls.
async function install({ uid, sudo, aptText = '', aptStatus = 0 }, index) {
  const bin = join(folder, `bin-${index}`);
  const calls = join(folder, `apt-calls-${index}`);
  const stub = async (name, body) => {
    await writeFile(join(bin, name), `#!/bin/sh\n${body}\n`);
    await chmod(join(bin, name), 0o755);
  };
  await mkdir(bin);
  for (const tool of kTools) {
    const found = spawnSync('bash', ['-c', `command -v ${tool}`], { encoding: 'utf8' }).stdout.trim();
    await symlink(found, join(bin, tool));
  }
  await stub('id', `echo ${uid}`);
  await stub('dpkg-query', 'exit 1');
  await stub('node', 'exit 0');
  await stub('npm', 'exit 0');
  await stub('apt-get', [
    `echo "$*" >> '${calls}'`,
    '[ "$1" = install ] || exit 0',
    `printf '%s\\n' '${aptText.replaceAll("'", "'\\''")}' >&2`,
    `exit ${aptStatus}`,
  ].join('\n'));
  if (sudo) await stub('sudo', sudo === 'refuses' ? 'echo "Sorry, try again." >&2; exit 1' : 'exec "$@"');
  const ran = spawnSync(join(bin, 'bash'), [kScript, '--packages-only', 'run'], {
    env: { PATH: bin }, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'],
  });
  const aptCalls = (await readFile(calls, 'utf8').catch(() => '')).split('\n').filter(Boolean).map((line) => line.split(' ')[0]);
  return { status: ran.status, stderr: ran.stderr, aptCalls };
}

test('an apt-get failure is told as what it is; only a lacking right sends the user to root', async () => {
  const cases = [
    { name: 'root, offline', uid: 0, aptText: kOffline, aptStatus: 100, says: /apt-get install failed: Debian's archive could not be reached \(no network\?\)/ },
    { name: 'root, lock held', uid: 0, aptText: kLocked, aptStatus: 100, says: /apt-get install failed: another program holds the package manager's lock/ },
    { name: 'root, unknown packages', uid: 0, aptText: kUnknown, aptStatus: 100, says: /apt-get install failed: apt knows no package fonts-nanum libcld2-dev\. It needs Debian 12's sources/ },
    { name: 'root, anything else', uid: 0, aptText: 'E: Sub-process /usr/bin/dpkg returned an error code (1)', aptStatus: 100, says: /apt-get install failed with status 100: its messages above say why\./ },
    { name: 'sudo, offline', uid: 1000, sudo: 'runs', aptText: kOffline, aptStatus: 100, says: /Debian's archive could not be reached/ },
    { name: 'sudo refused', uid: 1000, sudo: 'refuses', says: kOnlyRoot, apt: [] },
    { name: 'no sudo', uid: 1000, says: kOnlyRoot, apt: [] },
  ];
  for (const [index, row] of cases.entries()) {
    const ran = await install(row, index);
    assert.equal(ran.status, 1, `${row.name}: ${ran.stderr}`);
    assert.match(ran.stderr, row.says, row.name);
    if (row.says !== kOnlyRoot) assert.doesNotMatch(ran.stderr, kOnlyRoot, row.name);
    assert.deepEqual(ran.aptCalls, row.apt ?? ['update', 'install'], row.name);
  }
});
