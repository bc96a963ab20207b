// Every text of every screen reads against its background at a contrast of
// 4.5:1 or more, in the light and the dark theme: the app started as `make run`
// starts it, walked from the sign-in screen through a manuscript's import,
// review, overview and analysis to the settings (at rest, and as a writer
// fills in the feedback box), each state read from the real window's computed
// styles (lib/contrast.mjs). Signs in (port 9742, held by a ctest lock) and
// saves each screen in the dark theme to out/.
import assert from 'node:assert/strict';
import { rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { makeDataHome, saveScreenshot } from './lib/app.mjs';
import { contrastFailuresInBothThemes, showTheme } from './lib/contrast.mjs';
import { kLighthouse, writeLighthouse } from './lib/lighthouse.mjs';
import { kStandInWriters, startLocalRun } from './lib/local-run.mjs';
import { clickSelector, clickText, typeInto, waitForText } from './lib/screen.mjs';

const kWriter = kStandInWriters[0];
const kRunTimeoutMs = 60000;

describe('contrast of every screen in both themes', () => {
  let dataHome;
  let run;
  const failures = {};

  // Reads the screen as it stands in both themes and keeps what fails under `name`.
  async function check(name) {
    const theme = await run.session.execute('return document.documentElement.getAttribute("data-theme");');
    const found = await contrastFailuresInBothThemes(run.session);
    const failed = Object.fromEntries(Object.entries(found).filter(([, list]) => list.length > 0));
    if (Object.keys(failed).length > 0) failures[name] = failed;
    await showTheme(run.session, 'dark');
    await saveScreenshot(run.session, `contrast-${name}-dark.png`);
    await showTheme(run.session, theme);
  }

  before(async () => {
    dataHome = await makeDataHome();
    run = await startLocalRun({ writer: kWriter, dataHome, dialogReply: await writeLighthouse(dataHome) });
  });
  after(async () => {
    await run?.close();
    await rm(dataHome, { recursive: true, force: true });
  });

  test('the sign-in screen and its panel', async () => {
    const { session } = run;
    // The tagline at rest, whole and at full strength.
    await session.waitFor(`const tagline = document.querySelector('.signin-tagline');
      return tagline && tagline.textContent.startsWith('Editorial analysis made for novelists, by novelists');`);
    await check('sign-in');
    // More info speaks the language of the tagline shown at the time.
    await clickSelector(session, '.signin-more-info');
    // Behind the panel the taglines go on typing, resting and fading out: the
    // panel is read as the next one starts, with its typing and rest ahead.
    // (A tagline fades by an alpha in its inline colour.)
    await session.waitFor("return document.querySelector('.signin-tagline').style.color !== '';", [], 20000);
    await session.waitFor("return document.querySelector('.signin-tagline').style.color === '';", [], 20000);
    await check('sign-in-info');
    await clickText(session, 'button[aria-label="Close"]', '✕');
    await run.signIn();
  });

  test('the library, empty and while an import verifies its names', async () => {
    const { session } = run;
    await waitForText(session, '.empty-state-title', 'No manuscripts yet');
    await check('library-empty');
    await run.hold('names_verify');
    await clickText(session, 'button', 'Import your first manuscript');
    await waitForText(session, '.page-header button', 'Verifying characters…');
    await check('library-verifying');
    // The verification fails, so the review keeps names for the writer to judge.
    await run.failNext('names_verify', { status: 503, body: 'verification is down' });
    await run.release('names_verify');
  });

  test('the character review, with its form to add a name', async () => {
    const { session } = run;
    await waitForText(session, '.section-heading', 'Needs Review');
    await clickText(session, 'button', '+ Add character manually');
    await check('review');
  });

  test('the overview', async () => {
    const { session } = run;
    await clickText(session, '.breadcrumb-link', kLighthouse.title);
    await waitForText(session, '.section-heading', 'Structure');
    await check('overview');
  });

  test('the analysis: its introduction, the type choice, the progress view, the report and a failed re-run', async () => {
    const { session } = run;
    await clickText(session, 'button', '✦ Analyse');
    await waitForText(session, '.analysis-intro-title', 'Editorial Analysis');
    await check('analysis-intro');
    await clickText(session, '.analysis-run-btn', '✦ Run Analysis');
    await waitForText(session, '.analysis-modal-balance', '10');
    await check('analysis-types');
    await run.hold('job');
    await clickText(session, '.analysis-modal-buttons button', '✦ Run Analysis');
    await run.waitForHeld('job');
    await waitForText(session, '.analysis-running-phase', 'Pass 1 of 3');
    await check('analysis-progress');
    await run.release('job');
    await waitForText(session, '.analysis-report .section-heading', 'Characters', kRunTimeoutMs);
    await check('analysis-report');

    // A re-run that fails: its reason in the banner above the report.
    await run.hold('job');
    await clickText(session, 'button', '✦ New Analysis');
    await clickText(session, '.analysis-modal-option-title', 'Standard', { partial: true });
    await clickText(session, '.analysis-modal-buttons button', '✦ Run Analysis');
    await run.waitForHeld('job');
    await run.failNext('job', { status: 503, body: 'the model is overloaded' });
    await run.release('job');
    await waitForText(session, '.error-banner', 'analysis failed: the model is overloaded', kRunTimeoutMs);
    await check('analysis-failed');
  });

  test('the settings: the feedback box idle, after an empty Send, typed and near its limit; the payment banners', async () => {
    const { session } = run;
    await clickText(session, '.topbar-link', 'Settings');
    await waitForText(session, '.settings-balance-value', '9');
    await waitForText(session, '.settings-feedback-status', '0/2000');
    await check('settings-idle');
    await run.openUrl('pelmora://payment-cancel');
    await waitForText(session, '.settings-payment-banner', 'Payment cancelled.');
    await clickText(session, 'button', 'Send');
    await waitForText(session, '.settings-feedback-status', 'Please write something before sending.');
    await check('settings');
    // Typing brings the counter back.
    const typed = 'The overview could show each chapter\'s word count.';
    await typeInto(session, '.settings-feedback-field', typed);
    await waitForText(session, '.settings-feedback-status', `${typed.length}/2000`);
    await check('settings-typed');
    await typeInto(session, '.settings-feedback-field', 'x'.repeat(1801 - typed.length));
    await waitForText(session, '.settings-feedback-status', '1801/2000');
    await check('settings-near-limit');
    await run.openUrl('pelmora://payment-success');
    await waitForText(session, '.settings-payment-banner', 'Payment received');
    await check('settings-paid');
  });

  test('no text falls below 4.5:1', async () => {
    await writeFile(join(process.cwd(), 'out', 'contrast-failures.json'), `${JSON.stringify(failures, null, 2)}\n`);
    assert.deepEqual(failures, {});
  });
});
