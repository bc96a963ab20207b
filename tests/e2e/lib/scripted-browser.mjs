#!/usr/bin/env node
// Stands in for the system browser in end-to-end runs: the app runs it
// (PELMORA_AUTOMATION_URL_OPENER) with a URL as its only argument. Given the
// sign-in's authorize URL, it follows the provider's redirects with a cookie jar of its own,
// posts the login form (which also grants consent) as the writer
// PELMORA_E2E_LOGIN / PELMORA_E2E_PASSWORD, and follows the last redirect on to
// the app's loopback listener. Only the provider's certificate is trusted:
// PELMORA_AUTOMATION_IDENTITY_PROVIDER_CA_FILE, or in a run started the way
// `make run` starts the app, the one named in the local stand-ins' settings
// (PELMORA_LOCAL_SERVICES_FILE, which the app passes on).
//
// Any other page the app opens (the checkout's) it loads and leaves for the
// test, as a person would leave it open: its address goes on a line of its
// own to PELMORA_E2E_OPENED_PAGES, where the test finds it to act on the page.
//
// The app starts it detached with its output thrown away, so it writes what it
// did to PELMORA_E2E_BROWSER_LOG (paths and statuses only, never a code or a
// token); the test reads that file when the sign-in does not complete.
import { appendFileSync, readFileSync } from 'node:fs';
import http from 'node:http';
import https from 'node:https';

const kGiveUpMs = 60000;
const kMaxRedirects = 10;

const logPath = process.env.PELMORA_E2E_BROWSER_LOG;
function log(line) {
  if (logPath) appendFileSync(logPath, `${line}\n`);
}

setTimeout(() => {
  log('gave up: the sign-in took too long');
  process.exit(1);
}, kGiveUpMs).unref();

function providerAuthorityFile() {
  if (process.env.PELMORA_AUTOMATION_IDENTITY_PROVIDER_CA_FILE) return process.env.PELMORA_AUTOMATION_IDENTITY_PROVIDER_CA_FILE;
  if (!process.env.PELMORA_LOCAL_SERVICES_FILE) return undefined;
  return JSON.parse(readFileSync(process.env.PELMORA_LOCAL_SERVICES_FILE, 'utf8')).identity_provider_ca_file;
}
const caFile = providerAuthorityFile();
const ca = caFile ? readFileSync(caFile) : undefined;
const cookies = new Map();

function keepCookies(setCookieHeaders = []) {
  for (const header of setCookieHeaders) {
    const [pair, ...attributes] = header.split(';');
    const separator = pair.indexOf('=');
    const name = pair.slice(0, separator).trim();
    const value = pair.slice(separator + 1).trim();
    const expired = attributes.some((attribute) => {
      const [key, setting = ''] = attribute.split('=').map((part) => part.trim());
      if (key.toLowerCase() === 'max-age') return Number(setting) <= 0;
      if (key.toLowerCase() === 'expires') return Date.parse(setting) <= Date.now();
      return false;
    });
    if (expired) cookies.delete(name);
    else cookies.set(name, value);
  }
}

// One request; the loopback listener answers on 127.0.0.1 only, so
// "localhost" is always reached over IPv4.
function request(url, { method = 'GET', form } = {}) {
  const target = new URL(url);
  const body = form ? new URLSearchParams(form).toString() : undefined;
  const headers = { Accept: 'text/html' };
  if (target.protocol === 'https:' && cookies.size) {
    headers.Cookie = [...cookies].map(([name, value]) => `${name}=${value}`).join('; ');
  }
  if (body !== undefined) {
    headers['Content-Type'] = 'application/x-www-form-urlencoded';
    headers['Content-Length'] = Buffer.byteLength(body);
  }
  const client = target.protocol === 'https:' ? https : http;
  return new Promise((resolve, reject) => {
    const outgoing = client.request(target, { method, headers, ca, family: 4, timeout: 20000 }, (response) => {
      let text = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => (text += chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, text }));
      response.on('error', reject);
    });
    outgoing.on('timeout', () => outgoing.destroy(new Error(`no answer from ${target.host}`)));
    outgoing.on('error', reject);
    outgoing.end(body);
  });
}

// Requests `url` and follows redirects (a form post continues as GET).
async function visit(url, options) {
  let current = url;
  let next = options;
  for (let hop = 0; hop <= kMaxRedirects; hop += 1) {
    const response = await request(current, next);
    keepCookies(response.headers['set-cookie']);
    const target = new URL(current);
    log(`${next?.method ?? 'GET'} ${target.host}${target.pathname} -> ${response.status}`);
    if (response.status < 300 || response.status >= 400 || !response.headers.location) {
      return { url: current, ...response };
    }
    current = new URL(response.headers.location, current).toString();
    next = undefined;
  }
  throw new Error('too many redirects');
}

async function signIn(authorizeUrl) {
  const formPage = await visit(authorizeUrl);
  const action = formPage.text.match(/action="([^"]+)"/);
  if (formPage.status !== 200 || !action) throw new Error(`no login form at ${new URL(formPage.url).pathname}`);
  // What the page tells a person about the accounts it knows.
  for (const row of formPage.text.matchAll(/<td><code>([^<]*)<\/code><\/td><td><code>([^<]*)<\/code><\/td>/g)) {
    log(`login page lists: ${row[1]} / ${row[2]}`);
  }
  const finalPage = await visit(new URL(action[1], formPage.url).toString(), {
    method: 'POST',
    form: { login: process.env.PELMORA_E2E_LOGIN ?? '', password: process.env.PELMORA_E2E_PASSWORD ?? '' },
  });
  const landed = new URL(finalPage.url);
  log(`landed on ${landed.host}${landed.pathname} (${finalPage.status})`);
  const heading = finalPage.text.match(/<h2>([^<]*)<\/h2>/);
  log(`page heading: ${heading ? heading[1] : '(none)'}`);
}

// The app's sign-in asks the provider for an authorization code.
const isSignIn = (url) => new URL(url).searchParams.get('response_type') === 'code';

async function openPage(url) {
  const page = await visit(url);
  log(`opened ${new URL(page.url).pathname.split('/')[1] ?? ''} page (${page.status})`);
  if (process.env.PELMORA_E2E_OPENED_PAGES) appendFileSync(process.env.PELMORA_E2E_OPENED_PAGES, `${url}\n`);
}

const [url] = process.argv.slice(2);
try {
  if (!url) throw new Error('usage: scripted-browser.mjs URL');
  await (isSignIn(url) ? signIn(url) : openPage(url));
  process.exit(0);
} catch (error) {
  log(`failed: ${error.message}`);
  process.exit(1);
}
