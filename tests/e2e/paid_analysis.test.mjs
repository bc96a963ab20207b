// What the writer sees of an analysis already paid for, through the real app
// started as `make run` starts it: a deep run whose poll the service answers
// with 500 ends with the banner saying that the analysis is paid and waits at
// the service; after a restart, whose resume of the kept job fails again, the
// analysis screen says so again; with a balance of 0 the type choice offers
// Run for the kept type, which fetches the report with no new charge; a
// manuscript imported again from the same file gets that report at once, for
// no charge either; and in Russian, the banner of a kept job and of a data
// folder that cannot be written is Russian alone, the core's text folded
// under the details for support. Signs in (port 9742, held by a ctest lock)
// and saves screenshots to out/.
import assert from 'node:assert/strict';
import { mkdir, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { makeDataHome, saveScreenshot } from './lib/app.mjs';
import { kLighthouse, writeLighthouse } from './lib/lighthouse.mjs';
import { kStandInWriters, startLocalRun } from './lib/local-run.mjs';
import { clickText, textsOf, waitForText } from './lib/screen.mjs';

const kWriter = kStandInWriters[0];
const kRunTimeoutMs = 60000;
const kKeptMessage = 'This analysis is paid for and is waiting at the analysis service';
const kServiceError = '{"error":"internal"}';

describe('an analysis paid for and kept while the service fails', () => {
  let dataHome;
  let run;
  let manuscript;
  let docx;

  const account = async () => (await run.serviceState()).accounts[kWriter.accountId];
  const submissions = async () => (await run.serviceState()).jobs.length;
  const banner = () => textsOf(run.session, '.error-banner .analysis-banner-text');
  const bannerDetails = () => textsOf(run.session, '.error-banner .analysis-banner-details code');

  async function openAnalysisOf(title, nth = 0) {
    await run.session.waitFor(
      `const cards = [...document.querySelectorAll('.manuscript-card-title')].filter((c) => c.textContent.trim() === arguments[0]);
       if (cards.length <= arguments[1]) return null;
       cards[arguments[1]].click();
       return true;`,
      [title, nth],
    );
    await waitForText(run.session, '.section-heading', 'Structure');
    await clickText(run.session, 'button', '✦ Analyse');
    await waitForText(run.session, '.page-title', 'Analysis');
  }

  // From the introduction or the report: the type choice, `option` picked.
  async function chooseType(option) {
    await clickText(run.session, 'button', '✦ Run Analysis');
    await clickText(run.session, '.analysis-modal-option-title', option, { partial: true });
  }

  before(async () => {
    dataHome = await makeDataHome();
    docx = await writeLighthouse(dataHome);
    run = await startLocalRun({ writer: kWriter, dataHome, dialogReply: docx });
    await run.signIn();
    await clickText(run.session, 'button', 'Import your first manuscript');
    await waitForText(run.session, '.page-title', 'Characters');
    manuscript = (await run.invoke('get_manuscripts')).value[0];
    await clickText(run.session, '.breadcrumb-link', kLighthouse.title);
    await waitForText(run.session, '.section-heading', 'Structure');
    await clickText(run.session, 'button', '✦ Analyse');
    await waitForText(run.session, '.page-title', 'Analysis');
  });
  after(async () => {
    await run?.close();
    await rm(dataHome, { recursive: true, force: true });
  });

  test('a poll answered with 500: the banner says the analysis is paid and will be fetched', async () => {
    await run.hold('job');
    await chooseType('Deep Analysis');
    await clickText(run.session, '.analysis-modal-buttons button', '✦ Run Deep Analysis');
    await run.waitForHeld('job');
    await run.failNext('job', { status: 500, body: kServiceError });
    await run.release('job');
    await waitForText(run.session, '.error-banner', kKeptMessage, kRunTimeoutMs);
    // The writer's sentence alone; the service's reply is the details for support.
    const [shown] = await banner();
    assert.ok(shown.startsWith(kKeptMessage) && !shown.includes('backend'), shown);
    assert.deepEqual(await textsOf(run.session, '.analysis-banner-details summary'), ['Details for support']);
    assert.deepEqual(await bannerDetails(), [`analysis_kept:backend error 500: ${kServiceError}`]);
    assert.equal((await account()).balance, 8);
    assert.equal(await submissions(), 1);
    assert.equal((await run.invoke('get_analysis_jobs')).value.length, 1);
    await saveScreenshot(run.session, 'paid-analysis-kept-at-500.png');
  });

  test('after a restart, the kept job resumed at start fails again: the analysis screen says so', async () => {
    // The open dialog picks the same file again later.
    run = await run.restart({ dialogReply: docx, env: { PELMORA_LOCAL_SERVICE_HOLD: 'job' } });
    assert.equal(await run.waitForLibrary(), 'restored');
    // The start's own resume waits at the service before any screen is entered.
    await run.waitForHeld('job');
    await openAnalysisOf(kLighthouse.title);
    await run.session.waitFor('return !!document.querySelector(".analysis-running");');
    await run.failNext('job', { status: 500, body: kServiceError });
    await run.release('job');
    await waitForText(run.session, '.error-banner', kKeptMessage, kRunTimeoutMs);
    assert.equal(await submissions(), 1);
    await saveScreenshot(run.session, 'paid-analysis-kept-at-restart.png');
  });

  test('with a balance of 0, the kept type runs: the report comes with no new charge or submission', async () => {
    await run.setBalance(kWriter.accountId, 0);
    await chooseType('Standard');
    await waitForText(run.session, '.analysis-modal-balance', 'You need 1 credit — you have 0.');
    await clickText(run.session, '.analysis-modal-option-title', 'Deep Analysis', { partial: true });
    await waitForText(run.session, '.analysis-modal-balance', 'Already paid');
    await saveScreenshot(run.session, 'paid-analysis-modal-already-paid.png');
    await clickText(run.session, '.analysis-modal-buttons button', '✦ Run Deep Analysis');
    await waitForText(run.session, '.analysis-report .section-heading', 'Continuity Errors', kRunTimeoutMs);
    assert.deepEqual(await banner(), []);
    assert.equal((await account()).balance, 0);
    assert.equal(await submissions(), 1);
    assert.deepEqual((await run.invoke('get_analysis_jobs')).value, []);
    await saveScreenshot(run.session, 'paid-analysis-fetched.png');
  });

  test('the same file imported again: its deep analysis is the stored one, shown at once and not charged', async () => {
    await run.setBalance(kWriter.accountId, 5);
    const stored = await run.invoke('get_analysis_cache', {
      manuscriptId: manuscript.id, versionHash: manuscript.version_hash, analysisType: 'deep',
    });
    await clickText(run.session, '.breadcrumb-link', 'Library');
    await clickText(run.session, '.page-header .btn-primary', 'Import', { partial: true });
    await waitForText(run.session, '.page-title', 'Characters');
    const again = (await run.invoke('get_manuscripts')).value.find((entry) => entry.id !== manuscript.id);
    assert.equal(again.version_hash, manuscript.version_hash);
    await clickText(run.session, '.breadcrumb-link', kLighthouse.title);
    await waitForText(run.session, '.section-heading', 'Structure');
    await clickText(run.session, 'button', '✦ Analyse');
    await waitForText(run.session, '.analysis-intro-title', 'Editorial Analysis');

    await chooseType('Deep Analysis');
    await clickText(run.session, '.analysis-modal-buttons button', '✦ Run Deep Analysis');
    await waitForText(run.session, '.analysis-report .section-heading', 'Continuity Errors', 15000);
    assert.deepEqual(await textsOf(run.session, '.analysis-overall-text'), [stored.value.full_report]);
    assert.equal((await account()).balance, 5);
    assert.equal(await submissions(), 1);
    await saveScreenshot(run.session, 'paid-analysis-reimported.png');
  });

  test('in Russian, a kept job and a data folder that cannot be written are told in Russian alone', async () => {
    await run.session.execute(
      `window.__leaving = true;
       localStorage.setItem('pelmora_prefs', JSON.stringify({ uiLanguage: 'ru' }));
       setTimeout(() => location.reload(), 0);`,
    );
    assert.equal(await run.waitForLibrary(), 'restored');
    await clickText(run.session, '.manuscript-card-title', kLighthouse.title);
    await clickText(run.session, 'button', '✦ Анализ');
    const runType = async (option, runLabel) => {
      await clickText(run.session, 'button', '✦ Новый анализ');
      await clickText(run.session, '.analysis-modal-option-title', option, { partial: true });
      await clickText(run.session, '.analysis-modal-buttons button', runLabel);
    };
    const russianAlone = (text) => /[а-я]/.test(text) && !/backend|error|analysis_|Read-only|File exists/.test(text);

    await run.hold('job');
    await runType('Структурный анализ', '✦ Запустить структурный анализ');
    await run.waitForHeld('job');
    await run.failNext('job', { status: 500, body: kServiceError });
    await run.release('job');
    await waitForText(run.session, '.error-banner', 'Этот анализ уже оплачен', kRunTimeoutMs);
    const [kept] = await banner();
    assert.ok(russianAlone(kept), kept);
    assert.deepEqual(await textsOf(run.session, '.analysis-banner-details summary'), ['Подробности для поддержки']);
    assert.deepEqual(await bannerDetails(), [`analysis_kept:backend error 500: ${kServiceError}`]);
    await saveScreenshot(run.session, 'paid-analysis-kept-in-russian.png');

    // The runs' lock files cannot be made: a file stands where their folder goes.
    const runsFolder = join(dataHome, 'com.pelmora.desktop', 'analysis-runs');
    await rm(runsFolder, { recursive: true, force: true });
    await writeFile(runsFolder, 'in the way');
    try {
      await runType('Стандартный', '✦ Запустить анализ');
      await waitForText(run.session, '.error-banner', 'Pelmora не может записывать в свою папку данных', kRunTimeoutMs);
      const [unwritable] = await banner();
      assert.ok(russianAlone(unwritable), unwritable);
      const [details] = await bannerDetails();
      assert.ok(details.startsWith('data_folder_unwritable:') && details.includes(runsFolder), details);
      await clickText(run.session, '.analysis-banner-details summary', 'Подробности для поддержки');
      await saveScreenshot(run.session, 'paid-analysis-unwritable-in-russian.png');
    } finally {
      await rm(runsFolder, { force: true });
      await mkdir(runsFolder, { recursive: true });
    }
  });
});
