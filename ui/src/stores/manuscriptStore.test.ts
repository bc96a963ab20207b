import { beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeIpc, installFakeIpc, type FakeIpc } from '../bridge/fakeBridge';
import type { AnalysisJob, Manuscript } from '../bridge/types';
import { useManuscriptStore } from './manuscriptStore';

const manuscript = (id: string): Manuscript => ({ id, title: id } as Manuscript);
const store = () => useManuscriptStore.getState();

let ipc: FakeIpc;

beforeEach(() => {
  ipc = installFakeIpc(createFakeIpc());
  store().reset();
});

describe('loadManuscripts', () => {
  it.each([
    {
      name: 'a reply replaces the list in the core order',
      handler: () => [manuscript('new'), manuscript('old')],
      expected: { manuscripts: [manuscript('new'), manuscript('old')], error: null },
    },
    {
      name: 'a failure keeps the previous list and sets the error text',
      handler: () => {
        throw 'Not authenticated';
      },
      expected: { manuscripts: [manuscript('kept')], error: 'Not authenticated' },
    },
    {
      name: 'an Error-shaped failure becomes its bare message',
      handler: () => Promise.reject(new Error('database is locked')),
      expected: { manuscripts: [manuscript('kept')], error: 'database is locked' },
    },
  ])('$name', async ({ handler, expected }) => {
    useManuscriptStore.setState({ manuscripts: [manuscript('kept')], error: 'old error' });
    ipc.setHandler('get_manuscripts', handler);
    const pending = store().loadManuscripts();
    expect(store()).toMatchObject({ isLoading: true, error: null });
    await pending;
    expect(store()).toMatchObject({ ...expected, isLoading: false });
  });
});

describe('importManuscript', () => {
  it.each([
    {
      name: 'a new manuscript goes first and is returned',
      dialog: () => '/b/new.docx',
      importer: () => manuscript('new'),
      result: manuscript('new'),
      manuscripts: [manuscript('new'), manuscript('newest-before')],
      error: null,
    },
    {
      name: 'a cancelled dialog changes nothing',
      dialog: () => null,
      importer: () => manuscript('never'),
      result: null,
      manuscripts: [manuscript('newest-before')],
      error: null,
    },
    {
      name: 'a failed import sets the core text',
      dialog: () => '/b/notes.txt',
      importer: () => {
        throw 'Unsupported file format: /b/notes.txt';
      },
      result: null,
      manuscripts: [manuscript('newest-before')],
      error: 'Unsupported file format: /b/notes.txt',
    },
  ])('$name', async ({ dialog, importer, result, manuscripts, error }) => {
    useManuscriptStore.setState({ manuscripts: [manuscript('newest-before')] });
    ipc.setHandler('plugin:dialog|open', dialog);
    ipc.setHandler('import_manuscript', importer);
    const pending = store().importManuscript();
    expect(store().isImporting).toBe(true);
    await expect(pending).resolves.toStrictEqual(result);
    expect(store()).toMatchObject({ manuscripts, error, isImporting: false });
  });
});

describe('deleteManuscript', () => {
  it('drops the entry after the core deleted it; an unknown id still calls the core', async () => {
    useManuscriptStore.setState({ manuscripts: [manuscript('a'), manuscript('b')] });
    ipc.setHandler('delete_manuscript', () => null);
    await store().deleteManuscript('a');
    await store().deleteManuscript('zzz');
    expect(store().manuscripts).toEqual([manuscript('b')]);
    expect(ipc.callsOf('delete_manuscript')).toHaveLength(2);
  });

  it('a failed deletion changes nothing and reaches the caller', async () => {
    useManuscriptStore.setState({ manuscripts: [manuscript('a')] });
    ipc.setHandler('delete_manuscript', () => {
      throw 'database is locked';
    });
    await expect(store().deleteManuscript('a')).rejects.toBe('database is locked');
    expect(store()).toMatchObject({ manuscripts: [manuscript('a')], error: null });
  });
});

describe('fetchCreditBalance', () => {
  it('keeps a known balance of 0 and keeps it when a later request fails', async () => {
    ipc.setHandler('get_credit_balance', () => 0);
    await store().fetchCreditBalance('tok', 'a@b.c');
    expect(store().creditBalance).toBe(0);
    ipc.setHandler('get_credit_balance', () => {
      throw 'backend unreachable: timeout';
    });
    await store().fetchCreditBalance('tok');
    expect(store().creditBalance).toBe(0);
    expect(ipc.callsOf('get_credit_balance').map((call) => call.args)).toStrictEqual([
      { accessToken: 'tok', email: 'a@b.c' },
      { accessToken: 'tok', email: null },
    ]);
  });
});

describe('running analyses and reset', () => {
  it('startedAt is in milliseconds', () => {
    vi.spyOn(Date, 'now').mockReturnValue(1_700_000_123_456);
    const runId = store().setRunningAnalysis('m1', 'deep', 'old-deep');
    expect(store().runningAnalyses).toStrictEqual({
      m1: { runId, type: 'deep', startedAt: 1_700_000_123_456, replacedId: 'old-deep', fromKeptJob: false },
    });
    vi.restoreAllMocks();
  });

  it('runs of two manuscripts are kept apart, and each end removes only its own entry', () => {
    const first = store().setRunningAnalysis('m1', 'standard', null);
    const second = store().setRunningAnalysis('m2', 'deep', null);
    store().clearRunningAnalysis('m1', first, 'analysis failed: overloaded');
    expect(Object.keys(store().runningAnalyses)).toStrictEqual(['m2']);
    expect(store().runningAnalyses.m2.runId).toBe(second);
    expect(store().runFailures).toStrictEqual({ m1: 'analysis failed: overloaded' });
  });

  it('the end of a run whose manuscript started a later one leaves the later entry', () => {
    const earlier = store().setRunningAnalysis('m1', 'standard', null);
    const later = store().setRunningAnalysis('m1', 'structural', null);
    store().clearRunningAnalysis('m1', earlier);
    expect(store().runningAnalyses.m1).toMatchObject({ runId: later, type: 'structural' });
    expect(store().runFailures).toStrictEqual({});
  });

  it('a kept failure is handed out once', () => {
    const runId = store().setRunningAnalysis('m1', 'standard', null);
    store().clearRunningAnalysis('m1', runId, 'insufficient_credits:0:1');
    expect(store().takeRunFailure('m1')).toBe('insufficient_credits:0:1');
    expect(store().takeRunFailure('m1')).toBeNull();
    expect(store().takeRunFailure('m2')).toBeNull();
  });

  it('the end of a run of the previous account changes nothing', () => {
    const runId = store().setRunningAnalysis('m1', 'standard', null);
    store().reset();
    const next = store().setRunningAnalysis('m1', 'deep', null);
    store().clearRunningAnalysis('m1', runId, 'analysis failed: late');
    expect(store().runningAnalyses.m1.runId).toBe(next);
    expect(store().runFailures).toStrictEqual({});
  });

  it('a reply that arrives after a reset belongs to the previous account and is dropped', async () => {
    let answer: (list: Manuscript[]) => void = () => {};
    ipc.setHandler('get_manuscripts', () => new Promise((resolve) => (answer = resolve)));
    const pending = store().loadManuscripts();
    store().reset();
    answer([manuscript('previous-account')]);
    await pending;
    expect(store().manuscripts).toEqual([]);
  });
});

describe('resumeKeptAnalyses', () => {
  const job = (manuscriptId: string, type: string, replaces = false): AnalysisJob => ({
    manuscript_id: manuscriptId,
    version_hash: `hash-${manuscriptId}`,
    analysis_type: type,
    job_id: `job-${manuscriptId}-${type}`,
    replaces,
    submitted_at: '2025-03-14T10:30:00.123456+00:00',
  });

  it('waits for each kept job once: the first of a manuscript without a run becomes its running analysis', async () => {
    const ends: Record<string, { resolve: (value: unknown) => void; reject: (reason: string) => void }> = {};
    ipc.setHandler('get_analysis_jobs', () => [job('m1', 'standard', true), job('m1', 'deep'), job('m2', 'structural')]);
    ipc.setHandler('run_analysis', (args) => {
      const { manuscriptId, analysisType } = args as { manuscriptId: string; analysisType: string };
      return new Promise((resolve, reject) => (ends[`${manuscriptId} ${analysisType}`] = { resolve, reject }));
    });
    ipc.setHandler('get_credit_balance', () => 7);
    // A screen's run of m2's type already waits for that job in the core.
    const screenRun = store().setRunningAnalysis('m2', 'structural', null);

    await store().resumeKeptAnalyses('tok');
    await store().resumeKeptAnalyses('tok');
    expect(ipc.callsOf('run_analysis').map((call) => call.args)).toStrictEqual([
      { manuscriptId: 'm1', accessToken: 'tok', analysisType: 'standard', replace: true },
      { manuscriptId: 'm1', accessToken: 'tok', analysisType: 'deep', replace: false },
    ]);
    expect(store().runningAnalyses.m1).toMatchObject({
      type: 'standard',
      startedAt: Date.UTC(2025, 2, 14, 10, 30, 0, 123),
      replacedId: null,
      fromKeptJob: true,
    });
    expect(store().runningAnalyses.m2.runId).toBe(screenRun);

    ends['m1 deep'].reject('poll error 500: boom');
    ends['m1 standard'].resolve(null);
    await vi.waitFor(() => expect(store().creditBalance).toBe(7));
    expect(Object.keys(store().runningAnalyses)).toStrictEqual(['m2']);
    expect(store().takeRunFailure('m1')).toBe('poll error 500: boom');
    // An ended job that the core still keeps is waited for again at the next resume.
    await store().resumeKeptAnalyses('tok');
    expect(ipc.callsOf('run_analysis')).toHaveLength(4);
  });

  it('a listing that fails resumes nothing and is not reported', async () => {
    ipc.setHandler('get_analysis_jobs', () => {
      throw 'Not authenticated';
    });
    await expect(store().resumeKeptAnalyses('tok')).resolves.toBeUndefined();
    expect(store()).toMatchObject({ runningAnalyses: {}, runFailures: {}, error: null });
  });
});
