// A writer who signed in and quit opens the app again with the identity
// provider out of reach (a train, a plane): the session comes back from the
// secret store, and the library answers with the writer's manuscripts.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { invoke, startApp } from './lib/app.mjs';
import { kWriter, signInThroughBrowser, startIdentityProvider } from './lib/identity-provider.mjs';
import { secretServiceAvailable } from './lib/kept-session.mjs';
import { writeDocx } from './lib/docx.mjs';
import { freePort } from './lib/webdriver.mjs';

const kTitle = 'The Lighthouse Keeper';

const readGreeting = `const title = document.querySelector('.page-title');
  return title && title.textContent.includes(arguments[0]) ? title.textContent : null;`;

let provider;
let app;
let env;
before(async () => {
  provider = await startIdentityProvider();
  // Nothing answers there: no request leaves the machine.
  const closedPort = await freePort();
  env = { ...provider.appEnv(), PELMORA_AUTOMATION_ANALYSIS_SERVICE_URL: `https://127.0.0.1:${closedPort}` };
  app = await startApp({ env });
});
after(async () => {
  await app?.close();
  await provider?.close();
});

test('after a restart without the provider the library lists the writer\'s manuscripts', async (t) => {
  if (!secretServiceAvailable()) return t.skip('no Secret Service on this bus');
  await signInThroughBrowser(app, provider);
  const manuscript = join(app.dataHome, 'lighthouse.docx');
  await writeDocx(manuscript, [
    { text: kTitle, style: 'Title' },
    { text: 'Chapter 1', style: 'Heading1' },
    { text: 'Mara climbed the stairs of the lighthouse and lit the lamp before the storm came in.' },
  ]);
  const imported = await invoke(app.session, 'import_manuscript', { filePath: manuscript });
  assert.equal(imported.ok, true, imported.error);

  // Quit, keeping the data folder; then the provider goes away.
  await app.session.close();
  await provider.close();
  app = await startApp({ dataHome: app.dataHome, env });

  const greeting = await app.session.waitFor(readGreeting, [kWriter.firstName]);
  assert.match(greeting, new RegExp(`\\b${kWriter.firstName}\\b`));
  assert.equal(await app.session.execute('return document.querySelector(".signin-screen");'), null);
  const listed = await invoke(app.session, 'get_manuscripts', {});
  assert.equal(listed.ok, true, listed.error);
  assert.deepEqual(
    listed.value.map((entry) => entry.id),
    [imported.value.id],
  );
});
