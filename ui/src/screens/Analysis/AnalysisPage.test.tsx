import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeIpc, installFakeIpc, type FakeIpc } from '../../bridge/fakeBridge';
import type { AnalysisCache, AnalysisJob, AnalysisType, Manuscript } from '../../bridge/types';
import { heldReply, type HeldReply } from '../../../test/heldReply';
import { storedAnalysis } from '../../../test/sampleAnalyses';
import en from '../../i18n/en';
import { useManuscriptStore } from '../../stores/manuscriptStore';
import { setRefreshedSessionAdopter } from '../../stores/sessionRefresh';
import { setCurrentAccessToken } from '../../stores/sessionVault';
import { exportReportPdf, type ReportExportTarget } from '../../pdf/exportReportPdf';
import { AnalysisPage } from './AnalysisPage';

vi.mock('../../pdf/exportReportPdf', () => ({ exportReportPdf: vi.fn() }));

const store = () => useManuscriptStore.getState();

function manuscript(id: string, overrides: Partial<Manuscript> = {}): Manuscript {
  return {
    id,
    title: `Tide ${id}`,
    author: null,
    file_path: null,
    file_format: 'docx',
    word_count: 60_000,
    language_code: 'en',
    version_hash: `hash-${id}`,
    imported_at: null,
    last_modified_at: null,
    narrative_perspective: null,
    narrator_name: null,
    ...overrides,
  };
}

// Stored now (on the fake clock), unless `extra` says when.
const report = (type: AnalysisType, id: string, extra: Partial<AnalysisCache> = {}) =>
  storedAnalysis({ id, analysis_type: type, full_report: `Report ${id}`, generated_at: new Date().toISOString(), ...extra });

// The core as the screen sees it: manuscripts, the stored analyses by
// manuscript and type (what get_analysis_cache answers, ticks included), and
// runs that answer only when a test says so.
interface FakeCore {
  ipc: FakeIpc;
  manuscripts: Record<string, Manuscript>;
  stored: Record<string, Partial<Record<AnalysisType, AnalysisCache>>>;
  runs: HeldReply<AnalysisCache>[];
  failReads: boolean;
  balance: number | null;
  /** What get_analysis_jobs answers: the jobs the core kept. */
  keptJobs: AnalysisJob[];
}

let core: FakeCore;

function installCore(): FakeCore {
  const fake: FakeCore = {
    ipc: createFakeIpc(),
    manuscripts: { m1: manuscript('m1'), m2: manuscript('m2') },
    stored: {},
    runs: [],
    failReads: false,
    balance: 2,
    keptJobs: [],
  };
  fake.ipc.setHandler('get_manuscript', (args) => fake.manuscripts[(args as { id: string }).id] ?? null);
  fake.ipc.setHandler('get_analysis_cache', (args) => {
    const { manuscriptId, analysisType } = args as { manuscriptId: string; analysisType: AnalysisType };
    if (fake.failReads) throw 'database is locked';
    return fake.stored[manuscriptId]?.[analysisType] ?? null;
  });
  fake.ipc.setHandler('run_analysis', () => {
    const run = heldReply<AnalysisCache>();
    fake.runs.push(run);
    return run.promise;
  });
  fake.ipc.setHandler('get_analysis_jobs', () => fake.keptJobs);
  fake.ipc.setHandler('get_credit_balance', () => {
    if (fake.balance === null) throw 'backend unreachable: offline';
    return fake.balance;
  });
  installFakeIpc(fake.ipc);
  return fake;
}

// Lets replies and the renders they cause land, moving fake time on by `ms`.
async function advance(ms = 0) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
    for (let round = 0; round < 5; round += 1) await vi.advanceTimersByTimeAsync(0);
  });
}

async function openScreen(id = 'm1') {
  const view = render(
    <MemoryRouter initialEntries={[`/manuscript/${id}/analysis`]}>
      <Routes>
        <Route path="/manuscript/:id/analysis" element={<AnalysisPage />} />
      </Routes>
    </MemoryRouter>,
  );
  await advance();
  return view;
}

const banner = () => document.querySelector('.error-banner span')?.textContent ?? null;
const bannerDetails = () => document.querySelector('.error-banner .analysis-banner-details code')?.textContent ?? null;
const overall = () => document.querySelector('.analysis-overall-text')?.textContent ?? null;
const progress = () => document.querySelector('.analysis-running-message')?.textContent ?? null;
const pill = () => document.querySelector<HTMLElement>('.analysis-type-pill');
const calls = (cmd: string) => core.ipc.callsOf(cmd).map((call) => call.args);

async function click(element: Element) {
  fireEvent.click(element);
  await advance();
}

// The modal's option whose title is `title`.
const option = (title: string) =>
  [...document.querySelectorAll('.analysis-modal-option')].find(
    (element) => element.querySelector('.analysis-modal-option-title')!.textContent!.replace('✦ ', '') === title,
  )!;

async function runFromModal(typeTitle: string | null = null) {
  await click(screen.getByRole('button', { name: /New Analysis|Run Analysis/ }));
  if (typeTitle) await click(option(typeTitle));
  await click(document.querySelector('.analysis-modal .btn-primary')!);
}

beforeEach(() => {
  vi.useFakeTimers();
  store().reset();
  useManuscriptStore.setState({ creditBalance: 3 });
  setCurrentAccessToken('tok');
  core = installCore();
});

afterEach(() => {
  vi.useRealTimers();
  setCurrentAccessToken(null);
});

describe('what the screen shows of the stored analyses', () => {
  it.each([
    {
      name: 'standard and structural: the structural report and a toggle to standard',
      stored: ['standard', 'structural'] as AnalysisType[],
      presses: [
        { report: 'Report structural', pill: '✦ Structural', tooltip: 'Switch to Standard Analysis' },
        { report: 'Report standard', pill: 'Standard', tooltip: 'Switch to Structural Analysis' },
      ],
    },
    {
      name: 'all three: presses cycle structural, standard, deep',
      stored: ['standard', 'deep', 'structural'] as AnalysisType[],
      presses: [
        { report: 'Report structural', pill: '✦ Structural', tooltip: 'Switch to Standard Analysis' },
        { report: 'Report standard', pill: 'Standard', tooltip: 'Switch to Deep Analysis' },
        { report: 'Report deep', pill: '✦ Deep', tooltip: 'Switch to Structural Analysis' },
        { report: 'Report structural', pill: '✦ Structural', tooltip: 'Switch to Standard Analysis' },
      ],
    },
    { name: 'only deep: a badge without the star', stored: ['deep'] as AnalysisType[], presses: [{ report: 'Report deep', pill: 'Deep', tooltip: null }] },
    { name: 'only structural: a badge with the star', stored: ['structural'] as AnalysisType[], presses: [{ report: 'Report structural', pill: '✦ Structural', tooltip: null }] },
    { name: 'only standard: no pill', stored: ['standard'] as AnalysisType[], presses: [{ report: 'Report standard', pill: null, tooltip: null }] },
  ])('$name', async ({ stored, presses }) => {
    core.stored.m1 = Object.fromEntries(stored.map((type) => [type, report(type, type)]));
    await openScreen();
    expect(calls('get_analysis_cache')).toStrictEqual([
      { manuscriptId: 'm1', versionHash: 'hash-m1', analysisType: 'standard' },
      { manuscriptId: 'm1', versionHash: 'hash-m1', analysisType: 'deep' },
      { manuscriptId: 'm1', versionHash: 'hash-m1', analysisType: 'structural' },
    ]);
    for (const expected of presses) {
      expect({
        report: overall(),
        pill: pill()?.textContent ?? null,
        tooltip: pill()?.getAttribute('data-tooltip') ?? null,
      }).toStrictEqual(expected);
      if (pill()?.tagName === 'BUTTON') await click(pill()!);
    }
  });

  it('with nothing stored, the introduction; its Run opens the modal with Standard selected', async () => {
    await openScreen();
    expect(document.querySelector('.analysis-intro-body')!.innerHTML).toBe(
      'Pelmora will analyse <strong>Tide m1</strong> for character consistency, narrative timeline, and plot threads — and return a structured editorial report written in the manuscript\'s own language.',
    );
    await click(screen.getByRole('button', { name: '✦ Run Analysis' }));
    expect(document.querySelector('.analysis-modal-option.selected')!.textContent).toContain('Standard');
  });

  it.each([
    {
      name: 'the manuscript cannot be read',
      setUp: () => core.ipc.setHandler('get_manuscript', () => Promise.reject('Not authenticated')),
      banner: 'Not authenticated',
      crumb: '—',
    },
    { name: 'the manuscript is not the writer’s', setUp: () => delete core.manuscripts.m1, banner: null, crumb: '—' },
    {
      name: 'one stored read fails: none is shown',
      setUp: () => {
        core.stored.m1 = { standard: report('standard', 's1') };
        core.ipc.setHandler('get_analysis_cache', (args) => {
          if ((args as { analysisType: string }).analysisType === 'deep') throw 'database is locked';
          return report('standard', 's1');
        });
      },
      banner: 'database is locked',
      crumb: 'Tide m1',
    },
  ])('$name: the introduction', async ({ setUp, banner: text, crumb }) => {
    setUp();
    await openScreen();
    expect(banner()).toBe(text);
    expect(document.querySelector('.analysis-intro')).not.toBeNull();
    expect(document.querySelectorAll('.breadcrumb-link')[1].textContent).toBe(crumb);
  });

  it('a section that is not JSON leaves the report out and shows the reader’s text', async () => {
    core.stored.m1 = { standard: report('standard', 's1', { timeline_analysis: '{"structure":' }) };
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await openScreen();
    expect(document.querySelector('.analysis-report')).toBeNull();
    expect(document.querySelector('.page-header')).not.toBeNull();
    let readerText = '';
    try {
      JSON.parse('{"structure":');
    } catch (error) {
      readerText = (error as Error).message;
    }
    expect(banner()).toBe(readerText);
    vi.mocked(console.error).mockRestore();
  });
});

describe('the type modal', () => {
  const balanceLine = () => document.querySelector('.analysis-modal-balance')!;
  const balanceText = () => document.querySelector('.analysis-modal-balance > span')!.textContent;
  const runButton = () => document.querySelector<HTMLButtonElement>('.analysis-modal .btn-primary')!;

  it.each([
    { balance: 2, select: 'Standard', line: '2', short: false, canRun: true, run: '✦ Run Analysis' },
    { balance: 2, select: 'Deep Analysis', line: '2', short: false, canRun: true, run: '✦ Run Deep Analysis' },
    { balance: 2, select: 'Structural Analysis', line: 'You need 3 credits — you have 2.', short: true, canRun: false, run: '✦ Run Structural Analysis' },
    { balance: 0, select: 'Standard', line: 'You need 1 credit — you have 0.', short: true, canRun: false, run: '✦ Run Analysis' },
    { balance: null, select: 'Standard', line: 'Balance unavailable. Refresh', short: true, canRun: false, run: '✦ Run Analysis' },
    { balance: null, select: 'Deep Analysis', line: 'Balance unavailable. Refresh', short: true, canRun: false, run: '✦ Run Deep Analysis' },
  ])('balance $balance, $select selected: "$line"', async ({ balance, select, line, short, canRun, run }) => {
    core.balance = balance;
    useManuscriptStore.setState({ creditBalance: balance });
    await openScreen();
    await click(screen.getByRole('button', { name: '✦ Run Analysis' }));
    await click(option(select));
    expect(balanceText()).toBe(line);
    expect(balanceLine().classList.contains('balance-short')).toBe(short);
    expect({ disabled: runButton().disabled, label: runButton().textContent }).toStrictEqual({ disabled: !canRun, label: run });
  });

  it('asks the balance each time it opens; Run waits for the answer', async () => {
    let answer = heldReply<number>();
    core.ipc.setHandler('get_credit_balance', () => answer.promise);
    useManuscriptStore.setState({ creditBalance: 34 });
    await openScreen();
    await click(screen.getByRole('button', { name: '✦ Run Analysis' }));
    await click(option('Structural Analysis'));
    expect(calls('get_credit_balance')).toStrictEqual([{ accessToken: 'tok', email: null }]);
    expect(runButton().disabled).toBe(true);
    answer.resolve(2);
    await advance();
    expect(balanceText()).toBe('You need 3 credits — you have 2.');
    expect(runButton().disabled).toBe(true);
    await click(screen.getByRole('button', { name: 'Dismiss' }));
    answer = heldReply<number>();
    await click(screen.getByRole('button', { name: '✦ Run Analysis' }));
    expect(calls('get_credit_balance')).toHaveLength(2);
    answer.resolve(5);
    await advance();
    expect(balanceText()).toBe('5');
    expect(runButton().disabled).toBe(false);
  });

  it('a failed ask leaves the balance unknown; Refresh asks again and the line follows the store', async () => {
    useManuscriptStore.setState({ creditBalance: null });
    core.balance = null;
    await openScreen();
    await click(screen.getByRole('button', { name: '✦ Run Analysis' }));
    expect(balanceText()).toBe('Balance unavailable. Refresh');
    core.balance = 5;
    await click(screen.getByRole('button', { name: 'Refresh' }));
    expect(calls('get_credit_balance')).toHaveLength(2);
    expect(balanceText()).toBe('5');
    expect(runButton().disabled).toBe(false);
  });

  it('takes the focus when it opens, keeps Tab inside, and gives it back when it closes', async () => {
    await openScreen();
    const opener = screen.getByRole('button', { name: '✦ Run Analysis' });
    opener.focus();
    await click(opener);
    const dialog = screen.getByRole('dialog');
    expect(document.activeElement).toBe(option('Standard'));
    // WebKitGTK names Shift+Tab "Unidentified", with the code "Tab".
    const tab = (shiftKey = false) =>
      fireEvent.keyDown(document.activeElement!, { key: shiftKey ? 'Unidentified' : 'Tab', code: 'Tab', shiftKey });
    runButton().focus();
    tab();
    expect(document.activeElement).toBe(option('Standard'));
    tab(true);
    expect(document.activeElement).toBe(runButton());
    // Focus that lands behind the dialog comes back into it.
    act(() => opener.focus());
    expect(dialog.contains(document.activeElement)).toBe(true);
    await click(screen.getByRole('button', { name: 'Dismiss' }));
    expect(document.activeElement).toBe(opener);
  });

  it('closes on the backdrop and on Dismiss, never on a key, and runs nothing', async () => {
    await openScreen();
    await click(screen.getByRole('button', { name: '✦ Run Analysis' }));
    fireEvent.keyDown(document.querySelector('.analysis-modal')!, { key: 'Escape' });
    fireEvent.click(document.querySelector('.analysis-modal')!);
    expect(document.querySelector('.analysis-modal')).not.toBeNull();
    await click(document.querySelector('.analysis-modal-backdrop')!);
    expect(document.querySelector('.analysis-modal')).toBeNull();
    await click(screen.getByRole('button', { name: '✦ Run Analysis' }));
    await click(screen.getByRole('button', { name: 'Dismiss' }));
    expect(document.querySelector('.analysis-modal')).toBeNull();
    expect(calls('run_analysis')).toStrictEqual([]);
  });
});

describe('a run and its wait', () => {
  it('the deep recommendation runs at once, without the modal, and the core’s credit refusal is worded', async () => {
    useManuscriptStore.setState({ creditBalance: 1 });
    core.stored.m1 = { standard: report('standard', 's1', { deep_recommended: true }) };
    await openScreen();
    await click(screen.getByRole('button', { name: '✦ Run Deep Analysis' }));
    expect(document.querySelector('.analysis-modal')).toBeNull();
    expect(progress()).toBe('Mapping your manuscript…');
    expect(calls('run_analysis')).toStrictEqual([{ manuscriptId: 'm1', accessToken: 'tok', analysisType: 'deep', replace: false }]);
    core.runs[0].reject('insufficient_credits:1:2');
    await advance();
    expect(banner()).toBe('Not enough credits (you have 1, this costs 2). Buy more in Settings.');
    expect(overall()).toBe('Report s1');
    expect(store().runningAnalyses).toStrictEqual({});
  });

  it.each([
    { name: 'a type the screen has no report of replaces nothing, so the core may answer with the writer’s stored one (a re-import)', stored: {}, replace: false },
    { name: 'a re-run of a shown report asks for a new one', stored: { standard: report('standard', 's1') }, replace: true },
  ])('$name; a reply that comes at once shows at once', async ({ stored, replace }) => {
    core.stored.m1 = stored;
    await openScreen();
    await runFromModal();
    expect(calls('run_analysis')).toStrictEqual([{ manuscriptId: 'm1', accessToken: 'tok', analysisType: 'standard', replace }]);
    core.runs[0].resolve(report('standard', 'copy'));
    await advance();
    expect({ progress: progress(), report: overall() }).toStrictEqual({ progress: null, report: 'Report copy' });
  });

  it('a failed re-run keeps the earlier report and shows it again; nothing is deleted first', async () => {
    core.stored.m1 = { standard: report('standard', 's1') };
    await openScreen();
    await runFromModal();
    expect(document.querySelector('.analysis-report')).toBeNull();
    expect(document.querySelector('.analysis-header-actions')).toBeNull();
    expect(store().runningAnalyses.m1).toMatchObject({ type: 'standard', replacedId: 's1' });
    core.runs[0].reject('analysis failed: model overloaded');
    await advance();
    expect(banner()).toBe('analysis failed: model overloaded');
    expect(overall()).toBe('Report s1');
    expect(core.ipc.callsOf('delete_analysis_cache_by_type')).toHaveLength(0);
    // Only the modal's own ask when it opened.
    expect(calls('get_credit_balance')).toHaveLength(1);
  });

  it('a tick that finds the new record ends the wait; only the later reply fetches the balance', async () => {
    core.stored.m1 = { standard: report('standard', 's1') };
    await openScreen();
    await runFromModal();
    await advance(5_000);
    // The replaced record is still the stored one: the wait goes on.
    expect(progress()).not.toBeNull();
    core.stored.m1.standard = report('standard', 's2');
    await advance(5_000);
    expect(progress()).toBeNull();
    expect(overall()).toBe('Report s2');
    expect(store().runningAnalyses).toStrictEqual({});
    // Only the modal's own ask when it opened.
    expect(calls('get_credit_balance')).toHaveLength(1);
    core.runs[0].resolve(report('standard', 's2'));
    await advance();
    expect(overall()).toBe('Report s2');
    expect(calls('get_credit_balance')).toHaveLength(2);
    await advance(20_000);
    expect(calls('get_analysis_cache')).toHaveLength(3 + 2);
  });

  it('three failed ticks end the wait with the connection text; a late reply still shows its report', async () => {
    await openScreen();
    await runFromModal();
    core.failReads = true;
    await advance(10_000);
    expect(progress()).not.toBeNull();
    await advance(5_000);
    expect(progress()).toBeNull();
    expect(banner()).toBe('Connection lost. Please check your network and try again.');
    expect(document.querySelector('.analysis-intro')).not.toBeNull();
    expect(store().runningAnalyses.m1).toBeDefined();
    await advance(20_000);
    expect(calls('get_analysis_cache')).toHaveLength(3 + 3);
    core.runs[0].resolve(report('standard', 's2'));
    await advance();
    expect(overall()).toBe('Report s2');
    expect(banner()).toBe('Connection lost. Please check your network and try again.');
    expect(store().runningAnalyses).toStrictEqual({});
  });

  it('after failed first reads, a tick that finds the earlier report keeps waiting; only the run’s own record ends it', async () => {
    core.stored.m1 = { standard: report('standard', 's1', { generated_at: '2025-03-14T10:30:00+00:00' }) };
    core.failReads = true;
    await openScreen();
    expect(banner()).toBe('database is locked');
    core.failReads = false;
    await runFromModal();
    await advance(10_000);
    expect(progress()).not.toBeNull();
    expect(store().runningAnalyses.m1).toBeDefined();
    expect(screen.queryByRole('button', { name: '✦ New Analysis' })).toBeNull();
    core.stored.m1.standard = report('standard', 's2');
    await advance(5_000);
    expect(progress()).toBeNull();
    expect(overall()).toBe('Report s2');
    expect(store().runningAnalyses).toStrictEqual({});
  });

  it('the failures that end a wait are three in a row: an answer between them starts the count again', async () => {
    await openScreen();
    await runFromModal();
    for (const failing of [true, true, false, true, true]) {
      core.failReads = failing;
      await advance(5_000);
    }
    expect(progress()).not.toBeNull();
    await advance(5_000);
    expect(progress()).toBeNull();
    expect(banner()).toBe('Connection lost. Please check your network and try again.');
  });

  it('a manuscript without a version hash reads and polls nothing; only the reply ends the wait', async () => {
    core.manuscripts.m1 = manuscript('m1', { version_hash: null });
    await openScreen();
    await runFromModal();
    await advance(60_000);
    expect(calls('get_analysis_cache')).toStrictEqual([]);
    core.runs[0].resolve(report('standard', 's2'));
    await advance();
    expect(overall()).toBe('Report s2');
  });
});

describe('leaving and returning during a run', () => {
  it('returning 40 s in resumes the progress from 40 s; a tick’s result shows only the new type', async () => {
    core.stored.m1 = { standard: report('standard', 's1'), deep: report('deep', 'd1') };
    const first = await openScreen();
    await runFromModal();
    await advance(40_000);
    first.unmount();
    await advance();
    await openScreen();
    expect(progress()).toBe('Reading chapters 6–10 of 18…');
    // A resumed wait reads no stored analysis: no report, no pill.
    expect(pill()).toBeNull();
    core.stored.m1.standard = report('standard', 's2');
    await advance(5_000);
    expect(overall()).toBe('Report s2');
    expect(pill()).toBeNull();
    expect(store().runningAnalyses).toStrictEqual({});
    // The left screen's call still ends: it refreshes the balance (after
    // the modal's own ask).
    core.runs[0].resolve(report('standard', 's2'));
    await advance();
    expect(calls('get_credit_balance')).toHaveLength(2);
  });

  it.each([
    { name: 'with a version hash', versionHash: 'hash-m1' },
    { name: 'without a version hash', versionHash: null },
  ])('a resumed wait whose run fails ends with the failure, once, and the stored reports ($name)', async ({ versionHash }) => {
    core.manuscripts.m1 = manuscript('m1', { version_hash: versionHash });
    core.stored.m1 = { standard: report('standard', 's1') };
    const first = await openScreen();
    await runFromModal();
    first.unmount();
    const second = await openScreen();
    expect(progress()).not.toBeNull();
    const readsBefore = calls('get_analysis_cache').length;
    core.runs[0].reject('analysis timed out after 10 minutes');
    await advance();
    expect(progress()).toBeNull();
    expect(banner()).toBe('analysis timed out after 10 minutes');
    expect(calls('get_analysis_cache').length - readsBefore).toBe(versionHash ? 3 : 0);
    expect(overall()).toBe(versionHash ? 'Report s1' : null);
    second.unmount();
    await openScreen();
    expect(banner()).toBeNull();
  });

  it('a run that fails while nobody waits shows its failure at the next visit, with the earlier report', async () => {
    core.stored.m1 = { deep: report('deep', 'd1') };
    const first = await openScreen();
    await runFromModal('Deep Analysis');
    first.unmount();
    core.runs[0].reject('insufficient_credits:0:2');
    await advance();
    await openScreen();
    expect(banner()).toBe('Not enough credits (you have 0, this costs 2). Buy more in Settings.');
    expect(overall()).toBe('Report d1');
  });

  it('runs on two manuscripts are kept apart', async () => {
    const onFirst = await openScreen('m1');
    await runFromModal();
    onFirst.unmount();
    const onSecond = await openScreen('m2');
    await runFromModal('Deep Analysis');
    onSecond.unmount();
    core.stored.m1 = { standard: report('standard', 'm1-new') };
    core.runs[0].resolve(report('standard', 'm1-new'));
    await advance();
    expect(Object.keys(store().runningAnalyses)).toStrictEqual(['m2']);

    const second = await openScreen('m2');
    expect(progress()).not.toBeNull();
    expect(document.querySelector('.analysis-running-phase')!.textContent).toBe('Pass 1 of 3  ·  Orientation');
    second.unmount();
    await openScreen('m1');
    expect(progress()).toBeNull();
    expect(overall()).toBe('Report m1-new');
  });
});

describe('a job the core kept from an earlier start', () => {
  const keptDeep = (): AnalysisJob => ({
    manuscript_id: 'm1',
    version_hash: 'hash-m1',
    analysis_type: 'deep',
    job_id: 'job-1',
    replaces: true,
    submitted_at: new Date(Date.now() - 200_000).toISOString(),
  });

  it.each([
    { name: 'its report, when it is stored', outcome: 'stored', banner: null, report: 'Report d2' },
    { name: 'the reason it ended, with the earlier report', outcome: 'poll error 500: boom', banner: 'poll error 500: boom', report: 'Report d1' },
  ])('entering the screen resumes it: the progress view from its submission, then $name', async ({ outcome, banner: text, report: shown }) => {
    core.stored.m1 = { deep: report('deep', 'd1', { generated_at: '2025-03-14T10:30:00+00:00' }) };
    core.keptJobs = [keptDeep()];
    const first = await openScreen();
    expect(calls('run_analysis')).toStrictEqual([{ manuscriptId: 'm1', accessToken: 'tok', analysisType: 'deep', replace: true }]);
    expect(document.querySelector('.analysis-running-phase')!.textContent).toBe('Pass 3 of 3  ·  Synthesis');
    // The earlier report is no result of this job.
    await advance(5_000);
    expect(progress()).not.toBeNull();
    // Entering again waits for the same call.
    first.unmount();
    await openScreen();
    expect(progress()).not.toBeNull();
    expect(calls('run_analysis')).toHaveLength(1);

    if (outcome === 'stored') {
      core.stored.m1.deep = report('deep', 'd2');
      core.runs[0].resolve(report('deep', 'd2'));
    } else {
      core.runs[0].reject(outcome);
    }
    await advance();
    expect({ progress: progress(), banner: banner(), report: overall() }).toStrictEqual({ progress: null, banner: text, report: shown });
    expect(store().runningAnalyses).toStrictEqual({});
  });

  it.each([
    { road: 'the run’s end', arrive: () => core.runs[0].resolve(report('deep', 'd2')), wait: 0 },
    { road: 'a poll of the stored analyses', arrive: () => {}, wait: 5_000 },
  ])('the banner of its failure while no screen was shown goes once a later resume brings its report ($road)', async ({ arrive, wait }) => {
    core.stored.m1 = { deep: report('deep', 'd1', { generated_at: '2025-03-14T10:30:00+00:00' }) };
    // The resume at start failed before the screen was entered.
    store().clearRunningAnalysis('m1', store().setRunningAnalysis('m1', 'deep', null), 'analysis_kept:backend error 500: boom');
    core.keptJobs = [keptDeep()];
    await openScreen();
    expect({ banner: banner(), details: bannerDetails() }).toStrictEqual({
      banner: en.analysis.kept_waiting,
      details: 'analysis_kept:backend error 500: boom',
    });
    expect(progress()).not.toBeNull();
    core.stored.m1.deep = report('deep', 'd2');
    arrive();
    await advance(wait);
    expect({ banner: banner(), report: overall() }).toStrictEqual({ banner: null, report: 'Report d2' });
  });

  it('while it stays kept, its type runs with a balance of 0 and tells that it is paid; the other types still need credits', async () => {
    core.balance = 0;
    useManuscriptStore.setState({ creditBalance: 0 });
    core.keptJobs = [keptDeep()];
    await openScreen();
    core.runs[0].reject('analysis_kept:backend error 500: {"error":"boom"}');
    await advance();
    expect({ banner: banner(), details: bannerDetails() }).toStrictEqual({
      banner: en.analysis.kept_waiting,
      details: 'analysis_kept:backend error 500: {"error":"boom"}',
    });

    const listing = heldReply<AnalysisJob[]>();
    core.ipc.setHandler('get_analysis_jobs', () => listing.promise);
    await click(screen.getByRole('button', { name: '✦ Run Analysis' }));
    await click(option('Deep Analysis'));
    const runButton = () => document.querySelector<HTMLButtonElement>('.analysis-modal .btn-primary')!;
    // Run waits for the kept jobs as for the balance.
    expect(runButton().disabled).toBe(true);
    listing.resolve([keptDeep()]);
    await advance();
    const line = () => document.querySelector('.analysis-modal-balance')!;
    const lineText = () => line().querySelector(':scope > span')!.textContent;
    expect({ text: lineText(), short: line().classList.contains('balance-short'), disabled: runButton().disabled }).toStrictEqual({
      text: en.analysis.modal_already_paid,
      short: false,
      disabled: false,
    });
    await click(option('Standard'));
    expect({ text: lineText(), disabled: runButton().disabled }).toStrictEqual({ text: 'You need 1 credit — you have 0.', disabled: true });
    await click(option('Deep Analysis'));
    await click(runButton());
    expect(calls('run_analysis')[1]).toStrictEqual({ manuscriptId: 'm1', accessToken: 'tok', analysisType: 'deep', replace: false });
    expect(banner()).toBeNull();
    expect(progress()).not.toBeNull();
  });

  it('a job of the same text kept under another manuscript lets a run that replaces nothing join it with a balance of 0', async () => {
    core.balance = 0;
    useManuscriptStore.setState({ creditBalance: 0 });
    core.manuscripts.m2 = manuscript('m2', { version_hash: 'hash-m1' });
    core.stored.m2 = { standard: report('standard', 's1') };
    core.keptJobs = [
      { ...keptDeep(), replaces: false },
      { ...keptDeep(), analysis_type: 'standard', job_id: '', replaces: false },
    ];
    core.ipc.setHandler('get_analysis_jobs', () => core.keptJobs);
    await openScreen('m2');
    await click(screen.getByRole('button', { name: /New Analysis/ }));
    await click(option('Deep Analysis'));
    const line = () => document.querySelector('.analysis-modal-balance')!;
    const runButton = () => document.querySelector<HTMLButtonElement>('.analysis-modal .btn-primary')!;
    expect({ text: line().querySelector(':scope > span')!.textContent, disabled: runButton().disabled }).toStrictEqual({
      text: en.analysis.modal_already_paid,
      disabled: false,
    });
    // A run of a type this manuscript shows a report of replaces it, and pays.
    await click(option('Standard'));
    expect(runButton().disabled).toBe(true);
  });

  it.each([
    { road: 'resumed at entry', keptJobs: () => [keptDeep()], start: async () => {} },
    { road: 'run from the modal', keptJobs: () => [], start: () => runFromModal('Deep Analysis') },
  ])('refused for an expired session ($road), it is fetched once more after the session is refreshed', async ({ keptJobs, start }) => {
    core.ipc.setHandler('auth_try_refresh', () => ({ access_token: 'tok2', id_token: 'id2' }));
    setRefreshedSessionAdopter((accessToken) => setCurrentAccessToken(accessToken));
    try {
      core.keptJobs = keptJobs();
      await openScreen();
      await start();
      core.runs[0].reject('analysis_kept:backend error 401: expired');
      await advance();
      expect(calls('run_analysis').map((args) => (args as { accessToken: string }).accessToken)).toStrictEqual(['tok', 'tok2']);
      expect(progress()).not.toBeNull();
      core.stored.m1 = { deep: report('deep', 'd2') };
      core.runs[1].resolve(report('deep', 'd2'));
      await advance();
      expect({ banner: banner(), report: overall() }).toStrictEqual({ banner: null, report: 'Report d2' });
    } finally {
      setRefreshedSessionAdopter(null);
    }
  });
});

describe('the export button', () => {
  it('hands the export the manuscript and the shown report, and shows its flag and error', async () => {
    core.stored.m1 = { standard: report('standard', 's1'), deep: report('deep', 'd1') };
    let target: ReportExportTarget | null = null;
    vi.mocked(exportReportPdf).mockImplementation(async (given) => {
      target = given;
      given.setExporting(true);
    });
    await openScreen();
    await click(screen.getByRole('button', { name: 'Export PDF' }));
    expect(target!.manuscript?.id).toBe('m1');
    expect(target!.shownAnalysis?.id).toBe('d1');
    const button = screen.getByRole('button', { name: 'Exporting…' });
    expect(button).toHaveProperty('disabled', true);
    expect(button.querySelector('.spinner')).not.toBeNull();
    await act(async () => {
      target!.setError('Export failed. Please try again.');
      target!.setExporting(false);
    });
    expect(banner()).toBe('Export failed. Please try again.');
    expect(screen.getByRole('button', { name: 'Export PDF' })).toHaveProperty('disabled', false);
  });

  it('is offered only beside a shown report, never during a run', async () => {
    await openScreen();
    expect(screen.queryByRole('button', { name: 'Export PDF' })).toBeNull();
    await runFromModal();
    expect(screen.queryByRole('button', { name: 'Export PDF' })).toBeNull();
    core.runs[0].resolve(report('standard', 's2'));
    await advance();
    expect(screen.getByRole('button', { name: 'Export PDF' })).not.toBeNull();
  });
});
