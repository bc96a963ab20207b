// The system's whole language list reaches the interface's language choice:
// the web view's navigator shows only the first entry, so a Swedish and
// Austrian German system would otherwise get English. Checked on the signed-in
// top bar of a writer whose session was kept from an earlier run.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { startApp } from './lib/app.mjs';
import { forgetKeptSession, keepSessionPair, secretServiceAvailable, unsignedIdToken } from './lib/kept-session.mjs';
import { freePort } from './lib/webdriver.mjs';

describe('the interface language follows the system list', () => {
  let env;
  before(async () => {
    const closedPort = await freePort();
    // Nothing answers there: no request leaves the machine.
    env = {
      PELMORA_AUTOMATION_IDENTITY_PROVIDER: `127.0.0.1:${closedPort}`,
      PELMORA_AUTOMATION_ANALYSIS_SERVICE_URL: `https://127.0.0.1:${closedPort}`,
    };
  });
  after(async () => {
    await forgetKeptSession();
  });

  const cases = [
    { language: 'sv_SE:de_AT', systemLanguages: ['sv-SE', 'sv', 'de-AT', 'de'], settings: 'Einstellungen' },
    { language: 'ja_JP', systemLanguages: ['ja-JP', 'ja'], settings: '設定' },
  ];
  for (const row of cases) {
    test(`LANGUAGE=${row.language} shows "${row.settings}"`, async (t) => {
      if (!secretServiceAvailable()) return t.skip('no Secret Service on this bus');
      const exp = Math.floor(Date.now() / 1000) + 3600;
      await keepSessionPair('access-kept', unsignedIdToken({ sub: 'writer-5', name: 'Agnes Berg', exp }));
      const app = await startApp({ env: { ...env, LANGUAGE: row.language, LC_ALL: '', LC_MESSAGES: '', LANG: '' } });
      try {
        assert.deepEqual(await app.session.execute('return window.__PELMORA_IPC__.systemLanguages;'), row.systemLanguages);
        const settings = await app.session.waitFor(
          `const link = document.querySelector('.topbar-nav .topbar-link');
           return link ? link.textContent : null;`,
        );
        assert.equal(settings, row.settings);
      } finally {
        await app.close();
      }
    });
  }
});
