// What the stand-in keeps: each writer's account (credits and feedback, by the
// subject of their access token), analysis jobs and their results, and
// checkouts, which outlive a run when it is given a file to keep them in
// (savedState, restoreState); and, for the run only, the failures and holds
// a test asked for.
import { randomUUID } from 'node:crypto';

import { kPackages } from './checkout-pages.mjs';
import { makeReport } from './reports.mjs';

export const kAnalysisCosts = { standard: 1, deep: 2, structural: 3 };
export const kOperations = ['users_me', 'analysis', 'job', 'result', 'names_verify', 'feedback', 'checkout'];

export function createServiceState({
  startingBalance = 10,
  pendingPolls = 2,
  feedbackPerMinute = 5,
  now = () => Date.now(),
} = {}) {
  return {
    startingBalance,
    pendingPolls,
    feedbackPerMinute,
    now,
    accounts: new Map(),
    jobs: new Map(),
    results: new Map(),
    checkouts: new Map(),
    submissions: new Map(),
    failures: new Map(),
    holds: new Map(),
  };
}

export function accountOf(state, subject) {
  if (!state.accounts.has(subject)) state.accounts.set(subject, { balance: state.startingBalance, feedback: [] });
  return state.accounts.get(subject);
}

const submissionKey = (subject, key) => JSON.stringify([subject, key]);

// The writer's earlier submission under the same idempotency key: {jobId},
// {conflict: true} when `request` is not the one it was made with, or null
// (no key, or a key not seen).
export function repeatedSubmission(state, subject, key, request) {
  if (key === null) return null;
  const earlier = state.submissions.get(submissionKey(subject, key));
  if (!earlier) return null;
  return earlier.request === request ? { jobId: earlier.jobId } : { conflict: true };
}

// Charges the type's cost when the job is submitted. Returns {job}, or
// {insufficient: {balance, cost}} when the account cannot pay. With
// `keyed` ({key, request}), a repeat of the submission finds this job.
export function submitJob(state, subject, type, payload, keyed = { key: null }) {
  const account = accountOf(state, subject);
  const cost = kAnalysisCosts[type];
  if (account.balance < cost) return { insufficient: { balance: account.balance, cost } };
  account.balance -= cost;
  const job = {
    id: `job-${randomUUID()}`,
    subject,
    type,
    versionHash: payload?.manuscript?.version_hash ?? null,
    pendingPollsLeft: state.pendingPolls,
    polls: 0,
    completed: false,
    result: makeReport(type, payload),
  };
  state.jobs.set(job.id, job);
  if (keyed.key !== null) state.submissions.set(submissionKey(subject, keyed.key), { request: keyed.request, jobId: job.id });
  return { job };
}

// The job's reply to one poll: pending for its first few polls, then
// complete; {failure} (the reason) once it failed. Another writer's job is
// unknown (null).
export function pollJob(state, subject, jobId) {
  const job = state.jobs.get(jobId);
  if (!job || job.subject !== subject) return null;
  job.polls += 1;
  if (job.failure !== undefined) return { failure: job.failure };
  if (job.pendingPollsLeft > 0) {
    job.pendingPollsLeft -= 1;
    return { status: 'pending' };
  }
  job.completed = true;
  state.results.set(resultKey(subject, job.versionHash, job.type), job.result);
  return { status: 'complete', job_id: job.id, result: job.result };
}

// The analysis of a job that is not complete failed: its credits go back to
// the account, and its polls answer 503 with the reason from now on.
export function failJob(state, jobId, reason) {
  const job = state.jobs.get(jobId);
  if (!job || job.completed || job.failure !== undefined) return;
  job.failure = reason;
  accountOf(state, job.subject).balance += kAnalysisCosts[job.type];
}

const resultKey = (subject, versionHash, type) => JSON.stringify([subject, versionHash, type]);

export function storedResult(state, subject, versionHash, type) {
  return state.results.get(resultKey(subject, versionHash, type)) ?? null;
}

// Keeps the message, unless the writer already sent the most a minute allows.
export function addFeedback(state, subject, message) {
  const account = accountOf(state, subject);
  const since = state.now() - 60_000;
  if (account.feedback.filter((entry) => entry.at > since).length >= state.feedbackPerMinute) return false;
  account.feedback.push({ at: state.now(), ...message });
  return true;
}

export function openCheckout(state, subject, packageId) {
  if (!Object.hasOwn(kPackages, packageId)) return null;
  const checkout = { id: randomUUID(), subject, packageId, state: 'open' };
  state.checkouts.set(checkout.id, checkout);
  return checkout;
}

// Pays (adding the package's credits) or cancels an open checkout. Returns
// the checkout and whether this call finished it (only the first one does),
// or null for an unknown id.
export function finishCheckout(state, checkoutId, outcome) {
  const checkout = state.checkouts.get(checkoutId);
  if (!checkout) return null;
  if (checkout.state !== 'open') return { checkout, finished: false };
  checkout.state = outcome;
  if (outcome === 'paid') accountOf(state, checkout.subject).balance += kPackages[checkout.packageId].credits;
  return { checkout, finished: true };
}

// The next `times` requests of `operation` get this reply instead of the real one.
function checkOperation(operation) {
  if (!kOperations.includes(operation)) throw new Error(`unknown operation "${operation}"; one of ${kOperations.join(', ')}`);
}

export function scriptFailure(state, { operation, status, body = '', times = 1 }) {
  checkOperation(operation);
  if (!Number.isInteger(status) || status < 100 || status > 599) throw new Error('status must be an HTTP status number');
  if (!Number.isInteger(times) || times < 1) throw new Error('times must be a positive integer');
  state.failures.set(operation, { status, body: typeof body === 'string' ? body : JSON.stringify(body), times });
}

export function takeFailure(state, operation) {
  const failure = state.failures.get(operation);
  if (!failure) return null;
  failure.times -= 1;
  if (failure.times === 0) state.failures.delete(operation);
  return failure;
}

// While an operation is held, its requests wait until a test releases it, so
// that what the app shows while it waits for the service can be looked at.
export function holdOperation(state, operation) {
  checkOperation(operation);
  if (state.holds.has(operation)) throw new Error(`"${operation}" is held already`);
  let open;
  const gate = new Promise((resolve) => (open = resolve));
  state.holds.set(operation, { gate, open, waiting: 0 });
}

export function releaseOperation(state, operation) {
  const hold = state.holds.get(operation);
  if (!hold) throw new Error(`"${operation}" is not held`);
  state.holds.delete(operation);
  hold.open();
}

// Resolves at once unless the operation is held; then when it is released.
export function passHold(state, operation) {
  const hold = state.holds.get(operation);
  if (!hold) return Promise.resolve();
  hold.waiting += 1;
  return hold.gate;
}

export function setBalance(state, subject, balance) {
  if (!Number.isInteger(balance)) throw new Error('balance must be an integer');
  accountOf(state, subject).balance = balance;
}

// Everything a test may look at, as plain JSON.
export function snapshot(state) {
  return {
    accounts: Object.fromEntries([...state.accounts].map(([subject, account]) => [subject, {
      balance: account.balance,
      feedback: account.feedback.map(({ body, app_version: appVersion, os, manuscript_count: count }) => ({
        body, app_version: appVersion, os, manuscript_count: count,
      })),
    }])),
    jobs: [...state.jobs.values()].map((job) => ({
      id: job.id, subject: job.subject, type: job.type, version_hash: job.versionHash,
      polls: job.polls, status: job.completed ? 'complete' : job.failure !== undefined ? 'failed' : 'pending',
    })),
    checkouts: [...state.checkouts.values()].map(({ id, subject, packageId, state: outcome }) => ({
      id, subject, package_id: packageId, state: outcome,
    })),
    // Each held operation with the number of its requests waiting.
    held: Object.fromEntries([...state.holds].map(([operation, hold]) => [operation, hold.waiting])),
  };
}

// What outlives a run, as JSON.
export function savedState(state) {
  return {
    accounts: [...state.accounts],
    jobs: [...state.jobs.values()],
    results: [...state.results],
    checkouts: [...state.checkouts.values()],
    submissions: [...state.submissions],
  };
}

// Takes up what an earlier run saved.
export function restoreState(state, saved) {
  state.accounts = new Map(saved.accounts);
  state.jobs = new Map(saved.jobs.map((job) => [job.id, job]));
  state.results = new Map(saved.results);
  state.checkouts = new Map(saved.checkouts.map((checkout) => [checkout.id, checkout]));
  state.submissions = new Map(saved.submissions ?? []);
}
