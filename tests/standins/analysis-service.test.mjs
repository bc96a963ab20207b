// The analysis service's stand-in over HTTP, as the app and the tests meet
// it: who may call it, what each writer's account keeps for the run, jobs that
// stay pending for a few polls, the checkout, the feedback limit, and the
// control API that makes replies fail. (The app's own client reads its
// reports in tests/service/standin_reports_test.cpp.)
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createHmac } from 'node:crypto';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { checkAccessToken } from './analysis-service/access-token.mjs';
import { isCharacterName } from './analysis-service/name-verdicts.mjs';
import { addFeedback, createServiceState } from './analysis-service/service-state.mjs';

const kServer = join(dirname(fileURLToPath(import.meta.url)), 'analysis-service', 'server.mjs');
const kKey = 'the key of one test run';
const kControlToken = 'control-token-of-this-test';

function makeToken(claims, key = kKey, alg = 'HS256') {
  const encode = (value) => Buffer.from(JSON.stringify(value)).toString('base64url');
  const signed = `${encode({ alg, typ: 'at+jwt' })}.${encode(claims)}`;
  return `${signed}.${createHmac('sha256', key).update(signed).digest('base64url')}`;
}

describe('access tokens', () => {
  const audience = 'http://127.0.0.1:9744';
  const now = 1_800_000_000;
  const good = { sub: 'writer-0042', aud: audience, exp: now + 60 };
  const cases = [
    ['a token of this run', `Bearer ${makeToken(good)}`, { subject: 'writer-0042' }],
    ['an audience list naming this service', `Bearer ${makeToken({ ...good, aud: ['x', audience] })}`, { subject: 'writer-0042' }],
    ['no header', undefined, { error: 'an access token is required (Authorization: Bearer …)' }],
    ['an opaque token', 'Bearer abc', { error: 'the access token is not a JWT' }],
    ['another key', `Bearer ${makeToken(good, 'another key')}`, { error: 'the access token was not signed by this run\'s identity provider' }],
    ['another algorithm', `Bearer ${makeToken(good, kKey, 'none')}`, { error: 'the access token is not signed with HS256' }],
    ['another audience', `Bearer ${makeToken({ ...good, aud: 'https://api.example' })}`, { error: `the access token is not meant for ${audience}` }],
    ['an expired token', `Bearer ${makeToken({ ...good, exp: now })}`, { error: 'the access token has expired' }],
    ['no subject', `Bearer ${makeToken({ ...good, sub: '' })}`, { error: 'the access token names no subject' }],
  ];
  for (const [name, header, expected] of cases) {
    test(name, () => assert.deepEqual(checkAccessToken(header, { key: Buffer.from(kKey), audience, nowSeconds: now }), expected));
  }
});

describe('names', () => {
  const cases = [
    ['a capitalised name', 'Mara', true],
    ['a full name with an accent', 'Ana María', true],
    ['a title before a name', 'Mr. Knightley', true],
    ['a title before a function word', 'Doctor Who', true],
    ['a script without case', '美咲', true],
    ['a hyphenated name', 'Jean-luc', true],
    ['a day', 'Monday', false],
    ['a sentence opener', 'Then', false],
    ['a pronoun', 'She', false],
    ['a function word before a name', 'And Emma', false],
    ['an article before a title', 'The Doctor', false],
    ['a bare title', 'Mrs', false],
    ['a bare title with its full stop', 'Mr.', false],
    ['bare titles together', 'Lieutenant Colonel', false],
    ['a French bare title', 'Madame', false],
    ['a Russian pronoun', 'Они', false],
    ['a Spanish demonstrative', 'Este', false],
    ['lower case', 'the baker', false],
    ['empty', '', false],
    ['white space', '  ', false],
  ];
  for (const [label, name, verdict] of cases) test(label, () => assert.equal(isCharacterName(name), verdict));
});

test('feedback: the sixth message within a minute is refused, and accepted once the minute has passed', () => {
  let clock = 0;
  const state = createServiceState({ now: () => clock });
  const sent = [];
  for (let message = 0; message < 6; message += 1) {
    sent.push(addFeedback(state, 'writer-0042', { body: `note ${message}` }));
    clock += 10_000;
  }
  assert.deepEqual(sent, [true, true, true, true, true, false]);
  assert.equal(addFeedback(state, 'writer-0043', { body: 'another writer' }), true);
  clock = 60_001;
  assert.equal(addFeedback(state, 'writer-0042', { body: 'a minute later' }), true);
});

describe('the stand-in over HTTP', () => {
  let folder;
  let child;
  let base;
  before(async () => {
    folder = await mkdtemp(join(tmpdir(), 'pelmora-standin-'));
    await writeFile(join(folder, 'key'), kKey);
    await writeFile(join(folder, 'control'), kControlToken);
    child = spawn(process.execPath, [kServer, '--token-key-file', join(folder, 'key'),
      '--control-token-file', join(folder, 'control')], { stdio: ['pipe', 'pipe', 'ignore'] });
    base = await new Promise((resolve, reject) => {
      child.stdout.once('data', (line) => resolve(JSON.parse(line).base_url));
      child.once('exit', (status) => reject(new Error(`the stand-in exited (${status})`)));
    });
  });
  after(async () => {
    child?.kill();
    await rm(folder, { recursive: true, force: true });
  });

  const tokenFor = (subject) => makeToken({ sub: subject, aud: base, exp: Date.now() / 1000 + 600 });
  async function call(method, path, { subject, body, token, redirect, key } = {}) {
    const headers = key === undefined ? {} : { 'Idempotency-Key': key };
    if (subject) headers.Authorization = `Bearer ${tokenFor(subject)}`;
    if (token) headers.Authorization = `Bearer ${token}`;
    const response = await fetch(`${base}${path}`, {
      method,
      headers: body === undefined ? headers : { ...headers, 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      redirect: redirect ?? 'follow',
    });
    const text = await response.text();
    let json;
    try {
      json = JSON.parse(text);
    } catch {
      json = undefined;
    }
    return { status: response.status, json, text, location: response.headers.get('location') };
  }
  const balanceOf = async (subject) => (await call('GET', '/v1/users/me', { subject })).json.credit_balance;
  const pollUntilComplete = async (subject, jobId) => {
    const statuses = [];
    for (;;) {
      const poll = await call('GET', `/v1/analysis/job/${jobId}`, { subject });
      statuses.push(poll.json.status);
      if (poll.json.status !== 'pending') return { statuses, poll };
    }
  };
  const kRequest = {
    manuscript: { title: 'Tide', language: 'en', version_hash: 'hash-1' },
    characters: [{ name: 'Mara', total_appearances: 2 }],
    scenes: [{ chapter: 1, position: 0, characters: ['Mara'], content: 'Mara reads the letter.' }],
  };

  test('a call without a token of this run is refused with 401', async () => {
    const refused = await call('GET', '/v1/users/me', { token: makeToken({ sub: 'writer-0042', aud: base, exp: 4e9 }, 'x') });
    assert.equal(refused.status, 401);
    assert.equal(refused.json.error, 'invalid_token');
  });

  test('each writer\'s account keeps its own credits; a job charges on submission, stays pending twice, then completes', async () => {
    const submitted = await call('POST', '/v1/analysis?type=deep', { subject: 'writer-a', body: kRequest });
    assert.equal(submitted.status, 202);
    assert.equal(await balanceOf('writer-a'), 8);
    assert.equal(await balanceOf('writer-b'), 10);

    // Another writer cannot see the job.
    assert.equal((await call('GET', `/v1/analysis/job/${submitted.json.job_id}`, { subject: 'writer-b' })).status, 404);
    const { statuses, poll } = await pollUntilComplete('writer-a', submitted.json.job_id);
    assert.deepEqual(statuses, ['pending', 'pending', 'complete']);
    assert.equal(poll.json.result.character_analyses[0].name, 'Mara');

    const recovered = await call('GET', '/v1/analysis/result?version_hash=hash-1&type=deep', { subject: 'writer-a' });
    assert.deepEqual(recovered.json, { version_hash: 'hash-1', type: 'deep', result: poll.json.result });
    assert.equal((await call('GET', '/v1/analysis/result?version_hash=hash-1&type=deep', { subject: 'writer-b' })).status, 404);
  });

  test('a submission repeated under its Idempotency-Key answers the same job and charges once', async () => {
    const key = '"8e03978e-40d5-43e8-bc93-6894a57f9324"';
    const first = await call('POST', '/v1/analysis', { subject: 'writer-k', body: kRequest, key });
    const repeat = await call('POST', '/v1/analysis', { subject: 'writer-k', body: kRequest, key });
    assert.equal(repeat.status, 202);
    assert.equal(repeat.json.job_id, first.json.job_id);
    assert.equal(await balanceOf('writer-k'), 9);
    // Another request under the key is refused; another writer's key is their own.
    const changed = await call('POST', '/v1/analysis?type=deep', { subject: 'writer-k', body: kRequest, key });
    assert.equal(changed.status, 422);
    const theirs = await call('POST', '/v1/analysis', { subject: 'writer-l', body: kRequest, key });
    assert.notEqual(theirs.json.job_id, first.json.job_id);
    assert.deepEqual([await balanceOf('writer-k'), await balanceOf('writer-l')], [9, 9]);
  });

  test('a submission the account cannot pay for is refused and charges nothing', async () => {
    await call('POST', '/_control/balance', { token: kControlToken, body: { subject: 'writer-poor', balance: 2 } });
    const refused = await call('POST', '/v1/analysis?type=structural', { subject: 'writer-poor', body: kRequest });
    assert.equal(refused.status, 402);
    assert.deepEqual(refused.json, { error: 'insufficient_credits', credit_balance: 2, needed: 3 });
    assert.equal(await balanceOf('writer-poor'), 2);
  });

  test('checkout: Pay adds the package once and returns to the app; Cancel returns without credits', async () => {
    const opened = await call('POST', '/v1/credits/checkout', { subject: 'writer-c', body: { package_id: 'pack_3' } });
    assert.equal(opened.status, 200);
    const page = await call('GET', new URL(opened.json.approval_url).pathname);
    assert.match(page.text, /Small pack<\/strong>: 3 credits for \$12/);
    assert.match(page.text, />Pay</);
    assert.match(page.text, />Cancel</);

    const paid = await call('POST', `${new URL(opened.json.approval_url).pathname}/pay`, { redirect: 'manual' });
    assert.equal(paid.status, 303);
    assert.equal(paid.location, 'pelmora://payment-success');
    assert.equal(await balanceOf('writer-c'), 13);
    const again = await call('POST', `${new URL(opened.json.approval_url).pathname}/pay`, { redirect: 'manual' });
    assert.equal(again.status, 409);
    assert.equal(await balanceOf('writer-c'), 13);

    const second = await call('POST', '/v1/credits/checkout', { subject: 'writer-c', body: { package_id: 'pack_5' } });
    const cancelled = await call('POST', `${new URL(second.json.approval_url).pathname}/cancel`, { redirect: 'manual' });
    assert.equal(cancelled.location, 'pelmora://payment-cancel');
    assert.equal(await balanceOf('writer-c'), 13);
    assert.equal((await call('POST', '/v1/credits/checkout', { subject: 'writer-c', body: { package_id: 'pack_9' } })).status, 400);
  });

  test('feedback: the sixth message within a minute gets 429 rate_limited', async () => {
    const statuses = [];
    for (let message = 0; message < 6; message += 1) {
      statuses.push((await call('POST', '/v1/feedback', { subject: 'writer-d', body: { body: `note ${message}` } })).status);
    }
    assert.deepEqual(statuses, [201, 201, 201, 201, 201, 429]);
  });

  test('control: scripted failures answer the next calls, then the service answers as before; the state is readable', async () => {
    assert.equal((await call('GET', '/_control/state')).status, 404);
    assert.equal((await call('GET', '/_control/state', { token: 'wrong' })).status, 404);

    const submitted = await call('POST', '/v1/analysis', { subject: 'writer-e', body: kRequest });
    const failure = { operation: 'job', status: 500, body: 'a hiccup', times: 2 };
    assert.equal((await call('POST', '/_control/fail', { token: kControlToken, body: failure })).status, 204);
    const polls = [];
    for (let poll = 0; poll < 3; poll += 1) {
      polls.push((await call('GET', `/v1/analysis/job/${submitted.json.job_id}`, { subject: 'writer-e' })).text);
    }
    assert.deepEqual(polls.slice(0, 2), ['a hiccup', 'a hiccup']);
    assert.deepEqual(JSON.parse(polls[2]), { status: 'pending' });

    const refused = await call('POST', '/_control/fail', { token: kControlToken, body: { operation: 'nope', status: 500 } });
    assert.equal(refused.status, 400);

    const state = (await call('GET', '/_control/state', { token: kControlToken })).json;
    assert.equal(state.accounts['writer-e'].balance, 9);
    assert.deepEqual(state.jobs.find((job) => job.subject === 'writer-e'),
      { id: submitted.json.job_id, subject: 'writer-e', type: 'standard', version_hash: 'hash-1', polls: 1, status: 'pending' });
    assert.deepEqual(state.accounts['writer-d'].feedback.map((entry) => entry.body),
      ['note 0', 'note 1', 'note 2', 'note 3', 'note 4']);
  });

  test('control: a scripted 503 of a poll fails the job: its credits go back, and its later polls answer 503 too', async () => {
    const submitted = await call('POST', '/v1/analysis?type=deep', { subject: 'writer-g', body: kRequest });
    assert.equal(await balanceOf('writer-g'), 8);
    await call('POST', '/_control/fail', { token: kControlToken, body: { operation: 'job', status: 503, body: 'overloaded' } });
    const polls = [];
    for (let poll = 0; poll < 2; poll += 1) {
      const reply = await call('GET', `/v1/analysis/job/${submitted.json.job_id}`, { subject: 'writer-g' });
      polls.push([reply.status, reply.text]);
    }
    assert.deepEqual(polls, [[503, 'overloaded'], [503, 'overloaded']]);
    assert.equal(await balanceOf('writer-g'), 10);
    const state = (await call('GET', '/_control/state', { token: kControlToken })).json;
    assert.equal(state.jobs.find((job) => job.subject === 'writer-g').status, 'failed');
  });

  test('control: a held operation\'s requests wait until released, then get a failure scripted meanwhile', async () => {
    const control = (path, body) => call('POST', `/_control/${path}`, { token: kControlToken, body });
    const verify = { language: 'en', candidates: [{ name: 'Mara', context: [] }] };
    assert.equal((await control('hold', { operation: 'names_verify' })).status, 204);
    assert.equal((await control('hold', { operation: 'names_verify' })).status, 400);
    const held = call('POST', '/v1/names/verify', { subject: 'writer-f', body: verify });
    let state;
    do state = (await call('GET', '/_control/state', { token: kControlToken })).json;
    while (state.held.names_verify !== 1);
    // Other operations go on meanwhile.
    assert.equal(await balanceOf('writer-f'), 10);

    await control('fail', { operation: 'names_verify', status: 503, body: 'down for a moment' });
    assert.equal((await control('release', { operation: 'names_verify' })).status, 204);
    assert.deepEqual(await held, { status: 503, json: undefined, text: 'down for a moment', location: null });
    assert.deepEqual((await call('POST', '/v1/names/verify', { subject: 'writer-f', body: verify })).json, { results: { Mara: true } });
    assert.deepEqual((await call('GET', '/_control/state', { token: kControlToken })).json.held, {});
    assert.equal((await control('release', { operation: 'names_verify' })).status, 400);
  });
});

test('with a state file, accounts and jobs outlive the stand-in, and --hold holds an operation from the start', async () => {
  const folder = await mkdtemp(join(tmpdir(), 'pelmora-standin-state-'));
  const start = async (extra = []) => {
    const child = spawn(process.execPath, [kServer, '--token-key-file', join(folder, 'key'), '--control-token-file',
      join(folder, 'control'), '--state-file', join(folder, 'state.json'), ...extra], { stdio: ['pipe', 'pipe', 'ignore'] });
    const base = await new Promise((resolve, reject) => {
      child.stdout.once('data', (line) => resolve(JSON.parse(line).base_url));
      child.once('exit', (status) => reject(new Error(`the stand-in exited (${status})`)));
    });
    const call = async (method, path, { body, token } = {}) => {
      const bearer = token ?? makeToken({ sub: 'writer-h', aud: base, exp: Date.now() / 1000 + 600 });
      const response = await fetch(`${base}${path}`, {
        method,
        headers: { Authorization: `Bearer ${bearer}`, 'Content-Type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      return response.status === 204 ? null : response.json();
    };
    return { child, call };
  };
  const stop = (child) => new Promise((resolve) => {
    child.once('exit', resolve);
    child.kill('SIGKILL');
  });
  try {
    await writeFile(join(folder, 'key'), kKey);
    await writeFile(join(folder, 'control'), kControlToken);
    const first = await start();
    const submitted = await first.call('POST', '/v1/analysis?type=deep', {
      body: { manuscript: { title: 'Tide', language: 'en', version_hash: 'hash-h' }, characters: [], scenes: [] },
    });
    await stop(first.child);

    const second = await start(['--hold', 'job']);
    const poll = second.call('GET', `/v1/analysis/job/${submitted.job_id}`);
    let state;
    do state = await second.call('GET', '/_control/state', { token: kControlToken });
    while (state.held.job !== 1);
    assert.equal(state.accounts['writer-h'].balance, 8);
    await second.call('POST', '/_control/release', { token: kControlToken, body: { operation: 'job' } });
    assert.deepEqual(await poll, { status: 'pending' });
    await stop(second.child);
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});
