// The one global store: the writer's manuscript list with its loading,
// importing and error state, the analysis in flight and the last credit balance.
// Nothing here is persisted.
import { create } from 'zustand';
import { deleteManuscript, getAnalysisJobs, getCreditBalance, getManuscripts } from '../bridge/commands';
import { pickAndImportManuscript } from '../bridge/plugins';
import { rejectionText } from '../bridge/rejectionText';
import type { AnalysisJob, AnalysisType, Manuscript } from '../bridge/types';
import { parseRfc3339 } from './rfc3339';
import { runAnalysisInSession } from './runAnalysisInSession';
import { getAccessToken } from './sessionVault';

/** One analysis in flight, kept under its manuscript's id. */
export interface RunningAnalysis {
  /** Tells this run apart from a later run of the same manuscript. */
  runId: number;
  type: AnalysisType;
  /** Milliseconds since the Unix epoch. */
  startedAt: number;
  /** The stored analysis the run replaces: a poll that finds it has not found the result yet. */
  replacedId: string | null;
  /**
   * A job the core kept from an earlier run (perhaps of an earlier start of
   * the app), resumed by this store: no screen holds its call, and a screen
   * learns of its end only here.
   */
  fromKeptJob: boolean;
}

export interface ManuscriptState {
  manuscripts: Manuscript[];
  isLoading: boolean;
  isImporting: boolean;
  error: string | null;
  /** The runs in flight, one per manuscript id. */
  runningAnalyses: Record<string, RunningAnalysis>;
  /** The failure text of a run that ended with no screen to show it, by manuscript id, until one does. */
  runFailures: Record<string, string>;
  /** null: unknown; 0 is a known balance. */
  creditBalance: number | null;
  /** A checkout page was opened in this session: the balance may rise while the writer is away. */
  checkoutOpened: boolean;

  loadManuscripts(): Promise<void>;
  importManuscript(): Promise<Manuscript | null>;
  deleteManuscript(id: string): Promise<void>;
  clearError(): void;
  /** Remembers a new run of the manuscript, in place of any earlier one; returns its run id. */
  setRunningAnalysis(manuscriptId: string, type: AnalysisType, replacedId: string | null): number;
  /**
   * The end of a run: its entry goes unless a later run of the manuscript took
   * its place; a failure text given is kept for the manuscript's next screen.
   */
  clearRunningAnalysis(manuscriptId: string, runId: number, failure?: string | null): void;
  /** The kept failure text of the manuscript's last ended run, handed out once. */
  takeRunFailure(manuscriptId: string): string | null;
  /**
   * Resumes the signed-in writer's analysis jobs that the core kept (paid
   * for, their results not stored yet), each once: a job of a manuscript
   * with no run in flight becomes its running analysis; the others are
   * waited for without one. Never rejects.
   */
  resumeKeptAnalyses(accessToken: string | null): Promise<void>;
  fetchCreditBalance(accessToken: string | null, email?: string | null): Promise<void>;
  noteCheckoutOpened(): void;
  /** Back to the start state, when the writer signs out. */
  reset(): void;
}

const initialFields = {
  manuscripts: [] as Manuscript[],
  isLoading: false,
  isImporting: false,
  error: null as string | null,
  runningAnalyses: {} as Record<string, RunningAnalysis>,
  runFailures: {} as Record<string, string>,
  creditBalance: null as number | null,
  checkoutOpened: false,
};

// Bumped by reset: a reply to a request made for the previous account is dropped,
// so the next writer never sees the previous one's list or balance.
let accountGeneration = 0;

// Run ids grow for the life of the interface; a run that began before the
// last reset belongs to the previous account, and its end changes nothing.
let nextRunId = 1;
let firstRunIdOfAccount = 1;

// The kept jobs this interface waits for, by manuscript and type: a resume
// asks the core for each once, however often it runs (at start, at each
// entry into an analysis screen).
const followedJobs = new Set<string>();

const kKnownTypes: readonly string[] = ['standard', 'deep', 'structural'];

function without<Value>(record: Record<string, Value>, key: string): Record<string, Value> {
  const rest = { ...record };
  delete rest[key];
  return rest;
}

export const useManuscriptStore = create<ManuscriptState>()((set, get) => ({
  ...initialFields,

  async loadManuscripts() {
    const generation = accountGeneration;
    set({ isLoading: true, error: null });
    try {
      const manuscripts = await getManuscripts();
      if (generation !== accountGeneration) return;
      set({ manuscripts, isLoading: false });
    } catch (reason) {
      if (generation !== accountGeneration) return;
      set({ isLoading: false, error: rejectionText(reason) });
    }
  },

  async importManuscript() {
    const generation = accountGeneration;
    set({ isImporting: true, error: null });
    try {
      const manuscript = await pickAndImportManuscript();
      if (generation !== accountGeneration) return null;
      if (!manuscript) {
        set({ isImporting: false });
        return null;
      }
      set((state) => ({ manuscripts: [manuscript, ...state.manuscripts], isImporting: false }));
      return manuscript;
    } catch (reason) {
      if (generation !== accountGeneration) return null;
      set({ isImporting: false, error: rejectionText(reason) });
      return null;
    }
  },

  async deleteManuscript(id) {
    await deleteManuscript(id);
    set((state) => ({ manuscripts: state.manuscripts.filter((entry) => entry.id !== id) }));
  },

  clearError() {
    set({ error: null });
  },

  setRunningAnalysis(manuscriptId, type, replacedId) {
    const runId = nextRunId++;
    const run: RunningAnalysis = { runId, type, startedAt: Date.now(), replacedId, fromKeptJob: false };
    set((state) => ({ runningAnalyses: { ...state.runningAnalyses, [manuscriptId]: run } }));
    return runId;
  },

  clearRunningAnalysis(manuscriptId, runId, failure = null) {
    if (runId < firstRunIdOfAccount) return;
    set((state) => ({
      runningAnalyses:
        state.runningAnalyses[manuscriptId]?.runId === runId
          ? without(state.runningAnalyses, manuscriptId)
          : state.runningAnalyses,
      runFailures: failure === null ? state.runFailures : { ...state.runFailures, [manuscriptId]: failure },
    }));
  },

  takeRunFailure(manuscriptId) {
    const failure = get().runFailures[manuscriptId];
    if (failure === undefined) return null;
    set((state) => ({ runFailures: without(state.runFailures, manuscriptId) }));
    return failure;
  },

  async resumeKeptAnalyses(accessToken) {
    const generation = accountGeneration;
    let jobs: AnalysisJob[];
    try {
      jobs = await getAnalysisJobs();
    } catch {
      return; // tried again at the next entry into an analysis screen
    }
    if (generation !== accountGeneration) return;
    for (const job of jobs) {
      if (!kKnownTypes.includes(job.analysis_type)) continue;
      const type = job.analysis_type as AnalysisType;
      const key = JSON.stringify([job.manuscript_id, type]);
      const running = get().runningAnalyses[job.manuscript_id];
      // A run of the same type in flight is waiting for this very job: the
      // core hands it the kept job.
      if (followedJobs.has(key) || running?.type === type) continue;
      followedJobs.add(key);
      // With another run of the manuscript in flight, this one has no entry;
      // its run id still lets its failure be kept.
      const runId = nextRunId++;
      if (!running) {
        const startedAt = parseRfc3339(job.submitted_at) ?? Date.now();
        const run: RunningAnalysis = { runId, type, startedAt, replacedId: null, fromKeptJob: true };
        set((state) => ({ runningAnalyses: { ...state.runningAnalyses, [job.manuscript_id]: run } }));
      }
      const ended = (failure: string | null) => {
        if (generation === accountGeneration) followedJobs.delete(key);
        get().clearRunningAnalysis(job.manuscript_id, runId, failure);
      };
      runAnalysisInSession(job.manuscript_id, accessToken, type, job.replaces).then(
        () => {
          ended(null);
          if (generation === accountGeneration) void get().fetchCreditBalance(getAccessToken());
        },
        (reason) => ended(rejectionText(reason)),
      );
    }
  },

  async fetchCreditBalance(accessToken, email = null) {
    const generation = accountGeneration;
    try {
      const balance = await getCreditBalance(accessToken, email ?? null);
      if (generation !== accountGeneration) return;
      set({ creditBalance: balance });
    } catch {
      // The balance stays as it was; screens treat null as unknown.
    }
  },

  noteCheckoutOpened() {
    set({ checkoutOpened: true });
  },

  reset() {
    accountGeneration += 1;
    firstRunIdOfAccount = nextRunId;
    followedJobs.clear();
    set({ ...initialFields });
  },
}));
