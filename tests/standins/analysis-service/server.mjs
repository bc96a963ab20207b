#!/usr/bin/env node
// The local stand-in of the analysis service, over plain HTTP on 127.0.0.1:
// every operation the app calls, answered from state kept for the whole run
// (service-state.mjs), the checkout's payment page, and a control API for
// tests.
//
// Usage: node server.mjs --token-key-file FILE [--port N] [--control-token-file FILE]
//          [--pending-polls N] [--starting-balance N] [--checkout-cert PEM --checkout-key PEM]
//          [--state-file FILE] [--hold OPERATION]
// Prints {"base_url":"http://127.0.0.1:N","checkout_url":…} on its first line
// once it listens (port 0, the default, is any free port), then one line per
// request on standard error. Access tokens must be JWTs that the local
// identity provider signed with the key in FILE for this base URL. With a
// certificate, the checkout's pages are served over https on a free port of
// their own (checkout_url); without one, beside the API. With a control
// token, the requests under /_control/ that carry it as their bearer token
// may read the state (GET state), make the next replies of an operation fail
// (POST fail: {"operation","status","body","times"}), set a balance (POST
// balance: {"subject","balance"}), and hold an operation's requests until
// they are released (POST hold, POST release: {"operation"}; a scripted
// failure answers a held request once it is released; --hold holds one from
// the start). A scripted 503 of a job's poll fails that job, as the service
// does: its credits go back and its later polls answer 503 too. A
// submission repeated under the Idempotency-Key of an earlier one answers
// that one's job, with no second charge (422 when the request differs). With a state
// file, accounts, jobs, results and checkouts are read from it at the start
// and written to it after every change, so that they outlive the run, as the
// real service's do. Ends when its standard input closes.
import { existsSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import https from 'node:https';
import { parseArgs } from 'node:util';

import { checkAccessToken } from './access-token.mjs';
import { checkoutPage, kPackages, returnPage } from './checkout-pages.mjs';
import { verifyNames } from './name-verdicts.mjs';
import {
  accountOf, addFeedback, createServiceState, failJob, finishCheckout, holdOperation, openCheckout, passHold, pollJob,
  releaseOperation, repeatedSubmission, restoreState, savedState, scriptFailure, setBalance, snapshot, storedResult,
  submitJob, takeFailure,
} from './service-state.mjs';

const kMaxBodyBytes = 64 << 20;
const kUsage = 'usage: node server.mjs --token-key-file FILE [--port N] [--control-token-file FILE] '
  + '[--pending-polls N] [--starting-balance N] [--checkout-cert PEM --checkout-key PEM] '
  + '[--state-file FILE] [--hold OPERATION]';

function readOptions() {
  const { values } = parseArgs({
    options: {
      port: { type: 'string', default: '0' },
      'token-key-file': { type: 'string' },
      'control-token-file': { type: 'string' },
      'pending-polls': { type: 'string', default: '2' },
      'starting-balance': { type: 'string', default: '10' },
      'checkout-cert': { type: 'string' },
      'checkout-key': { type: 'string' },
      'state-file': { type: 'string' },
      hold: { type: 'string' },
    },
  });
  if (!values['checkout-cert'] !== !values['checkout-key']) throw new Error(kUsage);
  const numbers = ['port', 'pending-polls', 'starting-balance'].map((name) => Number(values[name]));
  if (!values['token-key-file'] || numbers.some((number) => !Number.isInteger(number) || number < 0)) {
    throw new Error(kUsage);
  }
  return {
    port: numbers[0],
    tokenKey: readFileSync(values['token-key-file']),
    controlToken: values['control-token-file'] ? readFileSync(values['control-token-file'], 'utf8').trim() : null,
    pendingPolls: numbers[1],
    startingBalance: numbers[2],
    checkoutTls: values['checkout-cert']
      ? { cert: readFileSync(values['checkout-cert']), key: readFileSync(values['checkout-key']) }
      : null,
    stateFile: values['state-file'] ?? null,
    hold: values.hold ?? null,
  };
}

// Written whole and renamed into place: a run ended at any moment leaves the
// last complete state.
function saveState(options, state) {
  if (!options.stateFile) return;
  const partial = `${options.stateFile}.partial`;
  writeFileSync(partial, JSON.stringify(savedState(state)), { mode: 0o600 });
  renameSync(partial, options.stateFile);
}

// The Idempotency-Key header's key: a quoted string, as its draft standard
// writes it, or the bare text that many services take.
function idempotencyKey(header) {
  if (typeof header !== 'string' || header === '') return null;
  return /^".*"$/.test(header) ? header.slice(1, -1) : header;
}

const json = (status, value) => ({ status, type: 'application/json', body: JSON.stringify(value) });
const html = (status, text, headers = {}) => ({ status, type: 'text/html; charset=utf-8', body: text, headers });
const refusal = (status, error, description) => json(status, { error, error_description: description });
const noContent = () => ({ status: 204, body: '' });

// The operations of the app, by method and path; each handler gets the
// caller's subject, the URL and the parsed JSON body.
function serviceRoutes(state, site) {
  return [
    ['GET', /^\/v1\/users\/me$/, 'users_me', ({ subject, url }) => json(200, {
      credit_balance: accountOf(state, subject).balance,
      ...(url.searchParams.has('email') ? { email: url.searchParams.get('email') } : {}),
    })],
    ['POST', /^\/v1\/analysis$/, 'analysis', ({ subject, url, body, text, headers }) => {
      const type = url.searchParams.get('type') ?? 'standard';
      if (!['standard', 'deep', 'structural'].includes(type)) {
        return refusal(400, 'invalid_request', `unknown analysis type "${type}"`);
      }
      const key = idempotencyKey(headers['idempotency-key']);
      const repeated = repeatedSubmission(state, subject, key, `${type} ${text}`);
      if (repeated?.conflict) return refusal(422, 'idempotency_key_reused', 'the key was used with another request');
      if (repeated) return json(202, { job_id: repeated.jobId, status: 'pending' });
      const submitted = submitJob(state, subject, type, body, { key, request: `${type} ${text}` });
      if (submitted.insufficient) {
        const { balance, cost } = submitted.insufficient;
        return json(402, { error: 'insufficient_credits', credit_balance: balance, needed: cost });
      }
      return json(202, { job_id: submitted.job.id, status: 'pending' });
    }],
    ['GET', /^\/v1\/analysis\/job\/([^/]+)$/, 'job', ({ subject, match }) => {
      const reply = pollJob(state, subject, decodeURIComponent(match[1]));
      if (reply?.failure !== undefined) return { status: 503, type: 'application/json', body: reply.failure };
      return reply ? json(200, reply) : refusal(404, 'not_found', 'no such job');
    }],
    ['GET', /^\/v1\/analysis\/result$/, 'result', ({ subject, url }) => {
      const versionHash = url.searchParams.get('version_hash');
      const type = url.searchParams.get('type');
      const result = storedResult(state, subject, versionHash, type);
      return result ? json(200, { version_hash: versionHash, type, result }) : refusal(404, 'not_found', 'no stored result');
    }],
    ['POST', /^\/v1\/names\/verify$/, 'names_verify', ({ body }) => json(200, verifyNames(body))],
    ['POST', /^\/v1\/feedback$/, 'feedback', ({ subject, body }) => {
      if (typeof body?.body !== 'string') return refusal(400, 'invalid_request', 'feedback needs a "body" text');
      const { body: text, app_version: appVersion, os, manuscript_count: count } = body;
      if (!addFeedback(state, subject, { body: text, app_version: appVersion, os, manuscript_count: count })) {
        return refusal(429, 'rate_limited', 'at most five messages a minute');
      }
      return json(201, { received: true });
    }],
    ['POST', /^\/v1\/credits\/checkout$/, 'checkout', ({ subject, body }) => {
      const checkout = openCheckout(state, subject, body?.package_id);
      if (!checkout) return refusal(400, 'invalid_request', `unknown package; one of ${Object.keys(kPackages).join(', ')}`);
      return json(200, { approval_url: `${site.checkoutUrl}/checkout/${checkout.id}` });
    }],
  ];
}

// The payment page opened in the browser; its id is the only key to it.
function checkoutRoute(state, method, path) {
  const match = /^\/checkout\/([0-9a-f-]{36})(?:\/(pay|cancel))?$/.exec(path);
  if (!match) return null;
  const [, id, action] = match;
  if (method === 'GET' && !action) {
    const checkout = state.checkouts.get(id);
    return checkout ? html(200, checkoutPage(checkout)) : html(404, 'No such checkout.');
  }
  if (method !== 'POST' || !action) return html(405, 'Not allowed.');
  const finished = finishCheckout(state, id, action === 'pay' ? 'paid' : 'cancelled');
  if (!finished) return html(404, 'No such checkout.');
  const { checkout } = finished;
  if (!finished.finished) return html(409, checkoutPage(checkout));
  const returnUrl = action === 'pay' ? 'pelmora://payment-success' : 'pelmora://payment-cancel';
  const { credits } = kPackages[checkout.packageId];
  const text = action === 'pay' ? `Paid: ${credits} credit${credits === 1 ? '' : 's'} added.` : 'Checkout cancelled.';
  return html(303, returnPage(returnUrl, text), { Location: returnUrl });
}

function controlRoute(state, controlToken, request, path, body) {
  if (!controlToken || request.headers.authorization !== `Bearer ${controlToken}`) {
    return refusal(404, 'not_found', 'no such endpoint');
  }
  try {
    if (request.method === 'GET' && path === '/_control/state') return json(200, snapshot(state));
    if (request.method === 'POST' && path === '/_control/fail') return (scriptFailure(state, body ?? {}), noContent());
    if (request.method === 'POST' && path === '/_control/balance') {
      return (setBalance(state, String(body?.subject ?? ''), body?.balance), noContent());
    }
    if (request.method === 'POST' && path === '/_control/hold') return (holdOperation(state, body?.operation), noContent());
    if (request.method === 'POST' && path === '/_control/release') {
      return (releaseOperation(state, body?.operation), noContent());
    }
  } catch (error) {
    return refusal(400, 'invalid_request', error.message);
  }
  return refusal(404, 'not_found', 'no such control endpoint');
}

function readBody(request) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    request.on('data', (chunk) => {
      size += chunk.length;
      if (size > kMaxBodyBytes) {
        reject(new Error('the body is too large'));
        request.destroy();
      } else {
        chunks.push(chunk);
      }
    });
    request.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    request.on('error', reject);
  });
}

function parseJsonBody(text) {
  if (text === '') return { value: undefined };
  try {
    return { value: JSON.parse(text) };
  } catch {
    return { error: refusal(400, 'invalid_request', 'the body is not JSON') };
  }
}

async function answer(options, state, site, serves, request) {
  const url = new URL(request.url, site.baseUrl);
  const path = url.pathname;
  const text = await readBody(request);
  const checkout = serves.checkout ? checkoutRoute(state, request.method, path) : null;
  if (checkout) return { reply: checkout };
  if (!serves.api) return { reply: html(404, 'Not found.') };
  const parsed = parseJsonBody(text);
  if (path.startsWith('/_control/')) return { reply: parsed.error ?? controlRoute(state, options.controlToken, request, path, parsed.value) };
  for (const [method, pattern, operation, handle] of site.routes) {
    const match = pattern.exec(path);
    if (!match || method !== request.method) continue;
    await passHold(state, operation);
    const failure = takeFailure(state, operation);
    if (failure) {
      if (operation === 'job' && failure.status === 503) failJob(state, decodeURIComponent(match[1]), failure.body);
      return { reply: { status: failure.status, type: 'application/json', body: failure.body } };
    }
    const token = checkAccessToken(request.headers.authorization, { key: options.tokenKey, audience: site.baseUrl });
    if (token.error) return { reply: refusal(401, 'invalid_token', token.error) };
    if (parsed.error) return { reply: parsed.error, subject: token.subject };
    const reply = handle({ subject: token.subject, url, body: parsed.value, text, match, headers: request.headers });
    return { reply, subject: token.subject };
  }
  return { reply: refusal(404, 'not_found', 'no such endpoint') };
}

function listen(server, port) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server.address().port));
  });
}

// One server's request handler; `serves` says which requests it takes.
function handler(options, state, site, serves) {
  return async (request, response) => {
    let outcome;
    try {
      outcome = await answer(options, state, site, serves, request);
    } catch (error) {
      outcome = { reply: refusal(400, 'invalid_request', error.message) };
    }
    const { reply, subject } = outcome;
    try {
      saveState(options, state);
    } catch (error) {
      console.error(`analysis service: the state could not be saved: ${error.message}`);
    }
    const headers = { ...(reply.type ? { 'Content-Type': reply.type } : {}), ...reply.headers };
    response.writeHead(reply.status, headers);
    response.end(reply.body);
    const path = request.url.split('?')[0];
    console.error(`${request.method} ${path} ${reply.status}${subject ? ` (${subject})` : ''}`);
  };
}

// The service's API over HTTP; the checkout's pages, which the app will only
// send the browser to over https, on a TLS server of their own when there is
// a certificate for it.
async function serve(options) {
  const state = createServiceState({ pendingPolls: options.pendingPolls, startingBalance: options.startingBalance });
  if (options.stateFile && existsSync(options.stateFile)) {
    restoreState(state, JSON.parse(readFileSync(options.stateFile, 'utf8')));
  }
  if (options.hold) holdOperation(state, options.hold);
  const site = {};
  site.routes = serviceRoutes(state, site);
  const api = http.createServer(handler(options, state, site, { api: true, checkout: !options.checkoutTls }));
  site.baseUrl = `http://127.0.0.1:${await listen(api, options.port)}`;
  site.checkoutUrl = site.baseUrl;
  if (options.checkoutTls) {
    const pages = https.createServer(options.checkoutTls, handler(options, state, site, { api: false, checkout: true }));
    site.checkoutUrl = `https://127.0.0.1:${await listen(pages, 0)}`;
  }
  process.stdout.write(`${JSON.stringify({ base_url: site.baseUrl, checkout_url: site.checkoutUrl })}\n`);
}

let options;
try {
  options = readOptions();
} catch (error) {
  console.error(`analysis service: ${error.message}`);
  process.exit(2);
}
process.stdout.on('error', () => {});
serve(options).catch((error) => {
  console.error(`analysis service: ${error.message}`);
  process.exit(1);
});
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
process.on('SIGTERM', () => process.exit(0));
