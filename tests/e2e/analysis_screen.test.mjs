// Analyses through the real app, started as `make run` starts it (the run
// script and its local stand-ins, whose jobs stay pending for two polls of
// the core): a standard run from the type choice to its report, paid with
// one credit; a run left and entered again while it goes on; and re-runs
// that fail while the screen is left or after it was entered again, which
// must neither lose the report they were to replace nor leave the screen
// waiting; and a run whose app is killed while the service works on it,
// which the app started again resumes, paid once. The stand-in holds the
// job's polls where a test needs the run to stay under way. Signs in (port
// 9742, held by a ctest lock) and saves screenshots to out/.
import assert from 'node:assert/strict';
import { rm } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';

import { makeDataHome, saveScreenshot } from './lib/app.mjs';
import { kLighthouse, writeLighthouse } from './lib/lighthouse.mjs';
import { kStandInWriters, startLocalRun } from './lib/local-run.mjs';
import { clickText, kKeys, textsOf, waitForText } from './lib/screen.mjs';

const kWriter = kStandInWriters[0];
// Two pending polls and the complete one, 3 s apart, then the screen's own
// read of the result.
const kRunTimeoutMs = 60000;
const kOverloaded = 'the model is overloaded';

const isShown = (session, selector) =>
  session.execute('return !!document.querySelector(arguments[0]);', [selector]);

describe('analyses of a manuscript, waited for on the screen and away from it', () => {
  let dataHome;
  let run;
  let manuscript;

  const balance = async () => (await run.serviceState()).accounts[kWriter.accountId].balance;
  const storedAnalysis = async (type) => {
    const reply = await run.invoke('get_analysis_cache', {
      manuscriptId: manuscript.id, versionHash: manuscript.version_hash, analysisType: type,
    });
    assert.equal(reply.ok, true, reply.error);
    return reply.value;
  };
  // The analysis screen again, from the manuscript's overview.
  async function enterAnalysis() {
    await clickText(run.session, 'button', '✦ Analyse');
    await waitForText(run.session, '.page-title', 'Analysis');
  }
  async function leaveForOverview() {
    await clickText(run.session, '.breadcrumb-link', kLighthouse.title);
    await waitForText(run.session, '.section-heading', 'Structure');
  }
  // Opens the type choice from the header, picks `option` and presses Run
  // (labelled `runLabel`); the run's polls wait at the stand-in until
  // released, so that it stays under way.
  async function startHeldRun(option, runLabel) {
    await run.hold('job');
    await clickText(run.session, 'button', '✦ New Analysis');
    await clickText(run.session, '.analysis-modal-option-title', option, { partial: true });
    await clickText(run.session, '.analysis-modal-buttons button', runLabel);
    await run.session.waitFor('return !!document.querySelector(".analysis-running");');
    await run.waitForHeld('job');
  }
  // The held run's waiting poll learns that the service failed.
  async function failHeldRun() {
    await run.failNext('job', { status: 503, body: kOverloaded });
    await run.release('job');
  }

  before(async () => {
    dataHome = await makeDataHome();
    run = await startLocalRun({ writer: kWriter, dataHome, dialogReply: await writeLighthouse(dataHome) });
    await run.signIn();
    await clickText(run.session, 'button', 'Import your first manuscript');
    await waitForText(run.session, '.page-title', 'Characters');
    manuscript = (await run.invoke('get_manuscripts')).value[0];
    await leaveForOverview();
    await enterAnalysis();
  });
  after(async () => {
    await run?.close();
    await rm(dataHome, { recursive: true, force: true });
  });

  test('a standard run: the progress view, then its report; the balance drops by 1', async () => {
    const { session } = run;
    await waitForText(session, '.analysis-intro-title', 'Editorial Analysis');
    await clickText(session, '.analysis-run-btn', '✦ Run Analysis');
    await waitForText(session, '.analysis-modal-balance', '10');
    await clickText(session, '.analysis-modal-buttons button', '✦ Run Analysis');
    await waitForText(session, '.analysis-running-phase', 'Pass 1 of 3');
    await saveScreenshot(session, 'analysis-progress.png');

    await waitForText(session, '.analysis-report .section-heading', 'Characters', kRunTimeoutMs);
    // The stand-in writes its report around the manuscript's own characters.
    const names = await textsOf(session, '.analysis-char-name');
    for (const name of ['Mara', 'Tobin']) assert.ok(names.includes(name), names.join(', '));
    assert.notEqual((await textsOf(session, '.analysis-overall-text'))[0], '');
    await saveScreenshot(session, 'analysis-standard-report.png');

    assert.equal(await balance(), 9);
    await clickText(session, 'button', '✦ New Analysis');
    await waitForText(session, '.analysis-modal-balance', '9');
    await clickText(session, '.analysis-modal-buttons button', 'Dismiss');
  });

  test('the type choice asks the balance each time it opens and keeps the keyboard until it closes', async () => {
    const { session } = run;
    // Where the focus is, and the start of its text.
    const focused = () => session.execute(
      `const active = document.activeElement;
       return { inDialog: !!active.closest('.analysis-modal'), text: active.textContent.trim().slice(0, 8) };`);
    // Spent elsewhere since the screen last heard of it.
    await run.setBalance(kWriter.accountId, 2);
    try {
      await session.execute(
        'return [...document.querySelectorAll("button")].find((b) => b.textContent === "✦ New Analysis").focus();');
      await session.pressKeys(kKeys.enter);
      await waitForText(session, '.analysis-modal-balance', '2');
      assert.deepEqual(await focused(), { inDialog: true, text: 'Standard' });
      await saveScreenshot(session, 'analysis-modal-keyboard.png');
      // Three options, Dismiss and Run: five presses of Tab come round again,
      // Shift+Tab goes back to Run, and Escape closes nothing.
      const walked = [];
      for (let press = 0; press < 5; press += 1) {
        await session.pressKeys(kKeys.tab);
        walked.push(await focused());
      }
      assert.deepEqual(walked.map((stop) => stop.text), ['✦ Deep A', '✦ Struct', 'Dismiss', '✦ Run An', 'Standard']);
      await session.pressKeys(kKeys.shift + kKeys.tab);
      assert.deepEqual(await focused(), { inDialog: true, text: '✦ Run An' });
      await session.pressKeys(kKeys.escape);
      assert.ok(await isShown(session, '.analysis-modal'));
      await session.pressKeys(kKeys.shift + kKeys.tab, kKeys.enter);
      await session.waitFor('return !document.querySelector(".analysis-modal");');
      assert.deepEqual(await focused(), { inDialog: false, text: '✦ New An' });
    } finally {
      // The later tests count from the balance the first one left.
      await run.setBalance(kWriter.accountId, 9);
      if (await isShown(session, '.analysis-modal')) await clickText(session, '.analysis-modal-buttons button', 'Dismiss');
    }
  });

  test('leaving mid-run and coming back resumes the progress view, which gives way to the report when the run ends', async () => {
    const { session } = run;
    await startHeldRun('Deep Analysis', '✦ Run Deep Analysis');
    await leaveForOverview();
    await enterAnalysis();
    await waitForText(session, '.analysis-running-phase', 'of 3');
    assert.equal(await isShown(session, '.analysis-report'), false);
    assert.equal(await isShown(session, '.analysis-intro'), false);
    await saveScreenshot(session, 'analysis-progress-resumed.png');

    await run.release('job');
    await waitForText(session, '.analysis-report .section-heading', 'Continuity Errors', kRunTimeoutMs);
    assert.deepEqual(await textsOf(session, '.analysis-type-pill'), ['✦ Deep']);
    assert.equal(await balance(), 7);
    await saveScreenshot(session, 'analysis-deep-report.png');
  });

  test('a re-run that fails while the screen is left ends, on return, with the failure text and the earlier report', async () => {
    const { session } = run;
    const earlier = await storedAnalysis('standard');
    await startHeldRun('Standard', '✦ Run Analysis');
    await leaveForOverview();
    await failHeldRun();
    await run.waitForServiceLog(/GET \/v1\/analysis\/job\/\S+ 503/);

    await enterAnalysis();
    await waitForText(session, '.error-banner', `analysis failed: ${kOverloaded}`);
    assert.equal(await isShown(session, '.analysis-running'), false);
    // Deep is the most advanced type stored, and shows first; the toggle goes on to the kept standard report.
    await waitForText(session, '.analysis-report .section-heading', 'Continuity Errors');
    await clickText(session, '.analysis-type-pill', '✦ Deep');
    await waitForText(session, '.analysis-type-pill', 'Standard');
    await waitForText(session, '.analysis-report .section-heading', 'Characters');
    assert.ok(!(await textsOf(session, '.analysis-report .section-heading')).some((heading) => heading.startsWith('Continuity')));
    assert.equal((await storedAnalysis('standard')).id, earlier.id);
    await saveScreenshot(session, 'analysis-rerun-failed.png');
  });

  test('a resumed wait whose run then fails ends with the failure text and the report shown before', async () => {
    const { session } = run;
    const earlier = await storedAnalysis('deep');
    await startHeldRun('Deep Analysis', '✦ Run Deep Analysis');
    await leaveForOverview();
    await enterAnalysis();
    await waitForText(session, '.analysis-running-phase', 'of 3');

    await failHeldRun();
    await waitForText(session, '.error-banner', `analysis failed: ${kOverloaded}`);
    await waitForText(session, '.analysis-report .section-heading', 'Continuity Errors');
    assert.equal(await isShown(session, '.analysis-running'), false);
    assert.equal((await storedAnalysis('deep')).id, earlier.id);
  });

  test('the app killed while a deep run waits at the service: started again, the screen shows the run going on, then its report; paid once', async () => {
    const before = await balance();
    const jobsBefore = (await run.serviceState()).jobs.length;
    await startHeldRun('Deep Analysis', '✦ Run Deep Analysis');
    assert.equal(await balance(), before - 2);

    // The service's polls are held again from its start, so the resumed run stays under way.
    run = await run.restart({ kill: true, env: { PELMORA_LOCAL_SERVICE_HOLD: 'job' } });
    const { session } = run;
    assert.equal(await run.waitForLibrary(), 'restored');
    await clickText(session, '.manuscript-card-title', kLighthouse.title);
    await waitForText(session, '.section-heading', 'Structure');
    await enterAnalysis();
    await waitForText(session, '.analysis-running-phase', 'of 3');
    await run.waitForHeld('job');
    await saveScreenshot(session, 'analysis-resumed-after-kill.png');

    await run.release('job');
    await waitForText(session, '.analysis-report .section-heading', 'Continuity Errors', kRunTimeoutMs);
    assert.equal(await isShown(session, '.analysis-running'), false);
    assert.equal(await isShown(session, '.error-banner'), false);
    const state = await run.serviceState();
    assert.equal(state.accounts[kWriter.accountId].balance, before - 2);
    assert.equal(state.jobs.length, jobsBefore + 1);
    assert.deepEqual((await run.invoke('get_analysis_jobs')).value, []);
    await saveScreenshot(session, 'analysis-report-after-kill.png');
  });
});
