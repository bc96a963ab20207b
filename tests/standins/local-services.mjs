#!/usr/bin/env node
// Starts the local stand-ins of the identity provider (tests/auth/oidc, over
// TLS with a certificate made for this run) and of the analysis service, for
// `make run` (scripts/run-app.sh) and the end-to-end tests that start the
// app the same way. It keeps them running while the watched process (the
// app) lives, and ends them within a second after it ends, however it ends.
//
// Usage: node local-services.mjs --data-dir DIR --watch-pid PID
//          [--provider-port N] [--service-port N]      (0: any free port)
//
// Once both listen, it prints the path of the app's settings file on one line
// of standard output (PELMORA_LOCAL_SERVICES_FILE). A stand-in that cannot
// start makes it print that stand-in's own error on standard error and exit
// 1, with nothing left running. Both stand-ins' output goes to
// DIR/local-services.log. Files of the run: DIR/local-services/run-PID/
// (settings.json for the app, standins.json for tests: addresses, process
// ids and the service's control token). What outlives the run: the access
// tokens' key and the analysis service's accounts, jobs and results
// (DIR/local-services/analysis-service-state.json), as a real service keeps
// them across the app's restarts. PELMORA_LOCAL_SERVICE_HOLD names an
// operation of the service held from its start, for tests.
import { execFile, spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { appendFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs, promisify } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const kProviderScript = join(here, '..', 'auth', 'oidc', 'server.mjs');
const kServiceScript = join(here, 'analysis-service', 'server.mjs');
export const kClientId = 'PelmoraLocalStandIn0123456789abc';
const kStartTimeoutMs = 20000;
const kWatchIntervalMs = 250;
const kStopGraceMs = 3000;
const kLibraryNotice = /^oidc-provider (WARNING|NOTICE):/;

const { values: args } = parseArgs({
  options: {
    'data-dir': { type: 'string' },
    'watch-pid': { type: 'string' },
    'provider-port': { type: 'string', default: '0' },
    'service-port': { type: 'string', default: '0' },
  },
});
const watchedPid = Number(args['watch-pid']);
if (!args['data-dir'] || !Number.isInteger(watchedPid) || watchedPid <= 0) {
  console.error('usage: node local-services.mjs --data-dir DIR --watch-pid PID [--provider-port N] [--service-port N]');
  process.exit(2);
}

const dataDir = args['data-dir'];
const servicesDir = join(dataDir, 'local-services');
const runDir = join(servicesDir, `run-${process.pid}`);
const logFile = join(dataDir, 'local-services.log');
const children = [];
let stopping = false;

function log(line) {
  appendFileSync(logFile, `${new Date().toISOString()} ${line}\n`);
}

// The process's start time, so a recycled process id is not taken for it.
function startTimeOf(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2).split(' ')[19];
  } catch {
    return null;
  }
}

// Folders of earlier runs whose launcher is gone (killed before it could tidy up).
function removeStaleRunFolders() {
  for (const entry of readdirSync(servicesDir)) {
    const pid = /^run-(\d+)$/.exec(entry)?.[1];
    if (pid && !startTimeOf(Number(pid))) rmSync(join(servicesDir, entry), { recursive: true, force: true });
  }
}

// The key both stand-ins share for the access tokens. It outlives the run,
// so tokens kept by the app stay good across restarts until they expire.
function tokenSigningKey() {
  const file = join(servicesDir, 'token-signing.key');
  if (!existsSync(file)) writeFileSync(file, randomBytes(32).toString('hex'), { mode: 0o600 });
  return file;
}

async function makeCertificate() {
  const certificate = join(runDir, 'tls-cert.pem');
  const key = join(runDir, 'tls-key.pem');
  try {
    await promisify(execFile)('openssl', [
      'req', '-x509', '-batch', '-nodes', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-days', '2',
      '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', key, '-out', certificate,
    ], { timeout: 20000 });
  } catch (error) {
    throw new Error(`could not make the stand-ins' certificate with openssl: ${error.message}`);
  }
  return { certificate, key };
}

// Starts one stand-in and resolves with its ready line (JSON), or rejects
// with what it wrote to standard error. Its standard input stays open while
// this launcher lives: it ends when that closes, even if the launcher is
// killed.
function startStandIn(name, script, scriptArgs) {
  const child = spawn(process.execPath, [script, ...scriptArgs], { stdio: ['pipe', 'pipe', 'pipe'] });
  children.push(child);
  let errors = '';
  let pending = '';
  const record = (chunk) => {
    for (const line of chunk.toString('utf8').split('\n')) if (line.trim()) log(`[${name}] ${line}`);
  };
  child.stderr.on('data', (chunk) => {
    errors += chunk;
    record(chunk);
  });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the ${name} did not start within ${kStartTimeoutMs / 1000} s`)), kStartTimeoutMs);
    child.on('error', (error) => {
      clearTimeout(timer);
      reject(new Error(`the ${name} could not be started: ${error.message}`));
    });
    child.on('exit', (status, signal) => {
      clearTimeout(timer);
      log(`[${name}] ended (${signal ?? `exit status ${status}`})`);
      // The library's notices about itself are no part of why it stopped.
      const ownError = errors.split('\n').filter((line) => line.trim() && !kLibraryNotice.test(line)).join('\n');
      reject(new Error(ownError || `the ${name} ended (${signal ?? `exit status ${status}`})`));
    });
    const readReady = (chunk) => {
      pending += chunk;
      const newline = pending.indexOf('\n');
      if (newline < 0) return;
      clearTimeout(timer);
      child.stdout.off('data', readReady);
      child.stdout.on('data', record);
      try {
        resolve({ child, ready: JSON.parse(pending.slice(0, newline)) });
      } catch {
        reject(new Error(`the ${name} gave an unexpected ready line: ${pending.slice(0, newline)}`));
      }
    };
    child.stdout.on('data', readReady);
  });
}

async function stopAll(status) {
  if (stopping) return;
  stopping = true;
  const running = children.filter((child) => child.exitCode === null && child.signalCode === null);
  await Promise.all(running.map((child) => new Promise((resolve) => {
    child.once('exit', resolve);
    child.kill('SIGTERM');
    setTimeout(() => child.kill('SIGKILL'), kStopGraceMs).unref();
  })));
  rmSync(runDir, { recursive: true, force: true });
  log(`local services stopped (pid ${process.pid})`);
  process.exit(status);
}

async function start() {
  mkdirSync(servicesDir, { recursive: true, mode: 0o700 });
  removeStaleRunFolders();
  mkdirSync(runDir, { mode: 0o700 });
  log(`local services starting (pid ${process.pid}) for process ${watchedPid}`);
  const keyFile = tokenSigningKey();
  const controlTokenFile = join(runDir, 'control-token');
  writeFileSync(controlTokenFile, randomBytes(24).toString('hex'), { mode: 0o600 });

  // One certificate for the pages the browser opens: the provider's and the checkout's.
  const { certificate, key } = await makeCertificate();
  const hold = process.env.PELMORA_LOCAL_SERVICE_HOLD;
  const service = await startStandIn('analysis service', kServiceScript, [
    '--port', args['service-port'], '--token-key-file', keyFile, '--control-token-file', controlTokenFile,
    '--checkout-cert', certificate, '--checkout-key', key,
    '--state-file', join(servicesDir, 'analysis-service-state.json'), ...(hold ? ['--hold', hold] : []),
  ]);
  const serviceUrl = service.ready.base_url;
  const provider = await startStandIn('identity provider', kProviderScript, [
    certificate, key, kClientId, '--port', args['provider-port'], '--resource', serviceUrl,
    '--resource-key-file', keyFile,
  ]);
  const providerDomain = `127.0.0.1:${provider.ready.port}`;

  const settingsFile = join(runDir, 'settings.json');
  writeFileSync(settingsFile, `${JSON.stringify({
    identity_provider_domain: providerDomain,
    identity_provider_ca_file: certificate,
    oauth_client_id: kClientId,
    analysis_service_base_url: serviceUrl,
  }, null, 2)}\n`, { mode: 0o600 });
  writeFileSync(join(runDir, 'standins.json'), `${JSON.stringify({
    launcher_pid: process.pid,
    identity_provider: { pid: provider.child.pid, domain: providerDomain, ca_file: certificate },
    analysis_service: {
      pid: service.child.pid,
      base_url: serviceUrl,
      checkout_url: service.ready.checkout_url,
      control_token_file: controlTokenFile,
    },
    log_file: logFile,
  }, null, 2)}\n`, { mode: 0o600 });
  log(`identity provider at https://${providerDomain}, analysis service at ${serviceUrl}`);
  return { settingsFile, providerDomain, serviceUrl };
}

const watchedStart = startTimeOf(watchedPid);
if (!watchedStart) {
  console.error(`local services: process ${watchedPid} is not running`);
  process.exit(1);
}
for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) process.on(signal, () => void stopAll(0));

try {
  const started = await start();
  console.error(`Local stand-ins: identity provider https://${started.providerDomain}, `
    + `analysis service ${started.serviceUrl} (log: ${logFile})`);
  process.stdout.write(`${started.settingsFile}\n`);
} catch (error) {
  console.error(`Pelmora's local stand-ins could not start: ${error.message}`);
  log(`could not start: ${error.message}`);
  await stopAll(1);
}

setInterval(() => {
  if (startTimeOf(watchedPid) !== watchedStart) void stopAll(0);
}, kWatchIntervalMs);
