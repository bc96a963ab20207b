// What the app's processes cost, read from /proc: CPU time over a window of
// wall time and resident memory, for the app, its web process and the X
// server of its display.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { loadavg } from 'node:os';
import { setTimeout as sleep } from 'node:timers/promises';

import { childPids } from '../../tests/e2e/lib/webdriver.mjs';

const kClockTicks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

function processName(pid) {
  return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
}

// User and system time, in clock ticks.
function cpuTicks(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return Number(fields[11]) + Number(fields[12]);
}

/** A line of /proc/PID/status in KiB (VmRSS, VmHWM), or NaN. */
export function statusKiB(pid, key) {
  const line = readFileSync(`/proc/${pid}/status`, 'utf8')
    .split('\n')
    .find((entry) => entry.startsWith(`${key}:`));
  return line ? Number(line.split(/\s+/)[1]) : NaN;
}

// The X server of this display: its CPU is part of what drawing costs.
function displayServerPid() {
  const display = process.env.DISPLAY ?? '';
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const command = readFileSync(`/proc/${entry}/cmdline`, 'utf8').split('\0');
      if (/^X/.test(processName(entry)) && command.includes(display)) return Number(entry);
    } catch {
      // ended meanwhile, or not ours to read
    }
  }
  return null;
}

/** The app (the driver's child) and its web process. */
export function appProcesses(session) {
  const app = session.appPids[0];
  if (!app) throw new Error('the app process was not found under the driver');
  const web = childPids(app).find((pid) => processName(pid).startsWith('WebKitWebProces'));
  if (!web) throw new Error('the web process was not found under the app');
  return { app, web };
}

/** The web process's resident memory now and at its peak, in MiB. */
export function webMemory(session) {
  const { web } = appProcesses(session);
  return { webRssMiB: statusKiB(web, 'VmRSS') / 1024, webPeakMiB: statusKiB(web, 'VmHWM') / 1024 };
}

/**
 * CPU of the web process, the app and the X server over `windowMs` from now,
 * each in per cent of one core, with the web process's memory at the end.
 */
export async function cpuOverWindow(session, windowMs) {
  const { app, web } = appProcesses(session);
  const watched = { web, app, xserver: displayServerPid() };
  const before = Object.fromEntries(Object.entries(watched).map(([name, pid]) => [name, pid ? cpuTicks(pid) : 0]));
  const startedAt = process.hrtime.bigint();
  await sleep(windowMs);
  const seconds = Number(process.hrtime.bigint() - startedAt) / 1e9;
  const percent = (name) =>
    watched[name] ? ((cpuTicks(watched[name]) - before[name]) / kClockTicks / seconds) * 100 : NaN;
  return {
    webCpu: percent('web'),
    appCpu: percent('app'),
    xCpu: percent('xserver'),
    ...webMemory(session),
    appPeakMiB: statusKiB(app, 'VmHWM') / 1024,
    load: loadavg()[0],
  };
}
