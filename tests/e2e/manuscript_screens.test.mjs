// A writer's manuscript through the real app, started as `make run` starts it
// (the run script and its local stand-ins): the import from the library
// (the open dialog answered by the automation run) and the verification of
// the names, the character review, the overview with a title edited in
// place, the settings (theme, language, a checkout paid on the stand-in's
// page and its return to the app through `xdg-open`), then a restart of the
// app, which keeps theme and language, and the deletion after the native
// confirmation.
// Signs in (port 9742, held by a ctest lock) and saves screenshots to out/.
import assert from 'node:assert/strict';
import { rm } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';

import { makeDataHome, saveScreenshot } from './lib/app.mjs';
import { kLighthouse, writeLighthouse } from './lib/lighthouse.mjs';
import { kStandInWriters, startLocalRun } from './lib/local-run.mjs';
import {
  clickSelector, clickText, kKeys, textsOf, typeInto, waitForNoText, waitForText,
} from './lib/screen.mjs';

const kWriter = kStandInWriters[0];
const kEditedTitle = 'The Lighthouse Keeper';
// The first checkout waits on the stand-in's page and the balance on the
// app's repetition (every 2 s): both within this.
const kBalanceTimeoutMs = 40000;

// The characters the core holds for the manuscript: name → [confirmed, appearances].
async function storedCharacters(run, manuscriptId) {
  const reply = await run.invoke('get_characters', { manuscriptId });
  assert.equal(reply.ok, true, reply.error);
  return Object.fromEntries(reply.value.map((character) => [
    character.canonical_name, [character.nlp_verified, character.total_appearances],
  ]));
}

async function onlyManuscript(run) {
  const reply = await run.invoke('get_manuscripts');
  assert.equal(reply.ok, true, reply.error);
  assert.equal(reply.value.length, 1);
  return reply.value[0];
}

const confirmedRow = (name) => ['.cr-confirmed-row', name];
const pendingCard = (name) => ['.cr-pending-card', name];

describe('a manuscript from import to deletion, across a restart of the app', () => {
  let dataHome;
  let run;
  let manuscriptId;
  before(async () => {
    dataHome = await makeDataHome();
    // The file lives beside the app's data, outside what the app owns.
    const docx = await writeLighthouse(dataHome);
    run = await startLocalRun({ writer: kWriter, dataHome, dialogReply: docx });
    await run.signIn();
  });
  after(async () => {
    await run?.close();
    await rm(dataHome, { recursive: true, force: true });
  });

  test('import: the new card while "Verifying characters…", then the review of the names the import left open', async () => {
    const { session } = run;
    await waitForText(session, '.empty-state-title', 'No manuscripts yet');
    // The verification waits at the service, then fails: the review opens all the same.
    await run.hold('names_verify');
    await run.failNext('names_verify', { status: 503, body: 'verification is down' });
    await clickText(session, 'button', 'Import your first manuscript');
    await waitForText(session, '.page-header button', 'Verifying characters…');
    assert.deepEqual(await textsOf(session, '.manuscript-card-title'), [kLighthouse.title]);
    assert.equal(await session.execute('return document.querySelector(".page-header button").disabled;'), true);
    await saveScreenshot(session, 'manuscript-import-verifying.png');
    await run.release('names_verify');

    await waitForText(session, '.page-title', 'Characters');
    await waitForText(session, '.section-heading', 'Needs Review · 2');
    manuscriptId = (await onlyManuscript(run)).id;
    assert.deepEqual(await textsOf(session, '.cr-pending-name'), Object.keys(kLighthouse.pending));
    assert.deepEqual(await textsOf(session, '.cr-confirmed-name'), Object.keys(kLighthouse.confirmed));
    // What the import found around each open name, quoted.
    const snippets = await textsOf(session, '.cr-snippet');
    assert.equal(snippets.length, 4);
    assert.ok(snippets.some((snippet) => /^".*I found a note from Elsie under the door.*"$/s.test(snippet)), snippets.join('\n'));
    await waitForText(session, '.cr-hint', 'Set the narrator so the AI knows who the protagonist is.');
    await saveScreenshot(session, 'manuscript-review-opened.png');
  });

  test('review: approve, merge, add and set the narrator; the core holds what the screen shows', async () => {
    const { session } = run;
    await clickText(session, 'button', '✓ Approve', { inside: pendingCard('Elsie') });
    await waitForText(session, '.cr-confirmed-name', 'Elsie');
    await waitForText(session, '.section-heading', 'Needs Review · 1');

    await clickText(session, 'button', 'Merge into…', { inside: pendingCard('Maggie') });
    await clickText(session, '.cr-merge-select option', 'Mara');
    await clickText(session, 'button', 'Merge', { inside: pendingCard('Maggie') });
    // The last open name is gone, and so is the review section; Mara keeps her place.
    await waitForNoText(session, '.section-heading', 'Needs Review');
    await waitForText(session, '.cr-confirmed-row', '6 appearances');

    await clickText(session, 'button', '+ Add character manually');
    await typeInto(session, '.cr-add-input', '  Captain Rourke  ');
    await clickText(session, 'button', 'Add');
    await waitForText(session, '.cr-confirmed-name', 'Captain Rourke');

    await clickText(session, 'button', 'Set narrator', { inside: confirmedRow('Tobin') });
    await waitForText(session, '.cr-hint', 'Narrator: Tobin.');
    assert.deepEqual(await textsOf(session, '.cr-confirmed-name'), ['Captain Rourke', 'Tobinnarrator', 'Mara', 'Elsie']);
    assert.deepEqual(await textsOf(session, '.cr-confirmed-meta'), ['Added manually', '5 appearances', '6 appearances', '2 appearances']);
    await saveScreenshot(session, 'manuscript-review-done.png');

    assert.deepEqual(await storedCharacters(run, manuscriptId), {
      'Captain Rourke': [true, 0], Tobin: [true, 5], Mara: [true, 6], Elsie: [true, 2],
    });
    assert.equal((await onlyManuscript(run)).narrator_name, 'Tobin');
  });

  test('overview: the chapters with their scenes, and a title edited in place that a reload of the page keeps', async () => {
    const { session } = run;
    await clickText(session, '.breadcrumb-link', kLighthouse.title);
    await waitForText(session, '.section-heading', 'Structure');
    assert.deepEqual(await textsOf(session, '.chapter-card-label'), kLighthouse.chapters);
    assert.deepEqual(await textsOf(session, '.chapter-scene-title'), kLighthouse.sceneTitles);

    await clickText(session, 'h1.page-title', kLighthouse.title);
    // The field opens with its whole text selected, so typing replaces it.
    await session.waitFor(`const field = document.querySelector('.inline-edit-title');
      return field && document.activeElement === field && field.selectionStart === 0 && field.selectionEnd === field.value.length;`);
    await session.sendKeys(await session.findElement('.inline-edit-title'), `${kEditedTitle}${kKeys.enter}`);
    await waitForText(session, 'h1.page-title', kEditedTitle);
    assert.equal((await onlyManuscript(run)).title, kEditedTitle);

    await session.refresh();
    await run.waitForLibrary();
    await clickText(session, '.manuscript-card-title', kEditedTitle);
    await waitForText(session, 'h1.page-title', kEditedTitle);
    assert.deepEqual(await textsOf(session, '.chapter-card-label'), kLighthouse.chapters);
    await saveScreenshot(session, 'manuscript-overview-reloaded.png');
  });

  test('settings: dark theme and Japanese at once; a checkout paid on the stand-in\'s page shows the banner and the balance rises', async () => {
    const { session } = run;
    await clickText(session, '.topbar-link', 'Settings');
    await waitForText(session, '.settings-balance-value', '10');
    await clickText(session, '.settings-theme-option', 'Dark');
    assert.equal(await session.execute('return document.documentElement.dataset.theme;'), 'dark');
    await clickText(session, '.settings-select option', '日本語');
    await waitForText(session, '.page-title', '設定');

    await clickSelector(session, '.settings-credits-card .btn-primary');
    const approvalUrl = await run.waitForOpenedPage();
    // The pack chosen when the screen opens.
    assert.match((await run.checkoutPage(approvalUrl)).text, /Small pack<\/strong>: 3 credits/);
    const paid = await run.pressCheckoutButton(approvalUrl, 'Pay');
    assert.equal(paid.location, 'pelmora://payment-success');
    // The browser hands the address to the system, which starts the app again
    // with it: here `xdg-open` that knows no desktop and reads the desktop
    // entry the run script wrote.
    const opened = await run.openUrlThroughDesktop(paid.location);
    assert.equal(opened.status, 0, opened.stderr);
    await waitForText(session, '.settings-payment-banner.success', 'お支払いを確認しました');
    await waitForText(session, '.settings-balance-value', '13', kBalanceTimeoutMs);
    await saveScreenshot(session, 'manuscript-settings-paid.png');
  });

  test('restart: theme and language stay; Delete, confirmed in the native dialog, removes the manuscript', async () => {
    run = await run.restart({ dialogReply: true });
    const { session } = run;
    await run.waitForLibrary();
    assert.equal(await session.execute('return document.documentElement.dataset.theme;'), 'dark');
    await waitForText(session, '.page-header .btn-primary', 'インポート');
    await waitForText(session, '.manuscript-card-title', kEditedTitle);
    await saveScreenshot(session, 'manuscript-library-restarted.png');

    await clickText(session, '.manuscript-card .btn-danger', '削除');
    await waitForText(session, '.empty-state-title', '原稿');
    assert.deepEqual((await run.invoke('get_manuscripts')).value, []);
  });
});
