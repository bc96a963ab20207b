// An identity provider that takes the connection and never answers (a captive
// portal, a stuck proxy): the start never stays on the bare background. With a
// valid token pair kept from the last run the library opens; with only a
// refresh token the refresh gives up after its time limit (shortened here)
// and the sign-in screen shows.
import assert from 'node:assert/strict';
import net from 'node:net';
import { after, before, describe, test } from 'node:test';

import { invoke, startApp } from './lib/app.mjs';
import {
  forgetKeptSession,
  keepRefreshToken,
  keepSessionPair,
  secretServiceAvailable,
  unsignedIdToken,
} from './lib/kept-session.mjs';
import { freePort } from './lib/webdriver.mjs';

const kTokenRequestLimitMs = 2000;
const kAnHourFromNow = () => Math.floor(Date.now() / 1000) + 3600;

// Accepts every connection and keeps it open without a byte in reply.
function startStalledProvider() {
  const sockets = new Set();
  const server = net.createServer((socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
    socket.on('error', () => {});
  });
  let connections = 0;
  server.on('connection', () => (connections += 1));
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () =>
      resolve({
        domain: `127.0.0.1:${server.address().port}`,
        connections: () => connections,
        close: () =>
          new Promise((done) => {
            for (const socket of sockets) socket.destroy();
            server.close(done);
          }),
      }),
    );
  });
}

const readScreen = `
  if (document.querySelector('.signin-button')) return 'sign-in';
  const title = document.querySelector('.page-title');
  return title ? 'library: ' + title.textContent : null;`;

describe('a provider that never answers', () => {
  let provider;
  let env;
  before(async () => {
    provider = await startStalledProvider();
    const closedPort = await freePort();
    env = {
      PELMORA_AUTOMATION_IDENTITY_PROVIDER: provider.domain,
      PELMORA_AUTOMATION_TOKEN_REQUEST_LIMIT_MS: String(kTokenRequestLimitMs),
      PELMORA_AUTOMATION_ANALYSIS_SERVICE_URL: `https://127.0.0.1:${closedPort}`,
    };
  });
  after(async () => {
    await forgetKeptSession();
    await provider?.close();
  });

  const cases = [
    {
      name: 'with only a refresh token kept, the refresh gives up and the sign-in screen shows',
      keep: () => keepRefreshToken('refresh-from-last-run'),
      screen: /^sign-in$/,
      asksProvider: true,
    },
    {
      name: 'with a valid token pair kept, the library opens without asking the provider',
      keep: async () => {
        await keepRefreshToken('refresh-from-last-run');
        const idToken = unsignedIdToken({ sub: 'writer-9', name: 'Ines Duarte', exp: kAnHourFromNow() });
        await keepSessionPair('access-from-last-run', idToken);
      },
      screen: /^library: .*\bInes\b/,
      asksProvider: false,
    },
  ];
  for (const row of cases) {
    test(row.name, async (t) => {
      if (!secretServiceAvailable()) return t.skip('no Secret Service on this bus');
      await forgetKeptSession();
      await row.keep();
      const connectionsBefore = provider.connections();
      const app = await startApp({ env });
      try {
        const screen = await app.session.waitFor(`return (() => { ${readScreen} })();`, [], kTokenRequestLimitMs + 15000);
        assert.match(screen, row.screen);
        assert.equal(provider.connections() > connectionsBefore, row.asksProvider);
        const listed = await invoke(app.session, 'get_manuscripts', {});
        const expected = row.asksProvider
          ? { ok: false, error: 'Not authenticated', errorType: 'string' }
          : { ok: true, value: [] };
        assert.deepEqual(listed, expected);
      } finally {
        await app.close();
      }
    });
  }
});
