// The one global store: the writer's manuscript list with its loading,
// importing and error state, the analysis in flight and the last credit balance.
// Nothing here is persisted.
import { create } from 'zustand';
import { deleteManuscript, getCreditBalance, getManuscripts } from '../bridge/commands';
import { pickAndImportManuscript } from '../bridge/plugins';
import { rejectionText } from '../bridge/rejectionText';
import type { AnalysisType, Manuscript } from '../bridge/types';

export interface RunningAnalysis {
  manuscriptId: string;
  type: AnalysisType;
  /** Milliseconds since the Unix epoch. */
  startedAt: number;
}

export interface ManuscriptState {
  manuscripts: Manuscript[];
  isLoading: boolean;
  isImporting: boolean;
  error: string | null;
  runningAnalysis: RunningAnalysis | null;
  /** null: unknown; 0 is a known balance. */
  creditBalance: number | null;

  loadManuscripts(): Promise<void>;
  importManuscript(): Promise<Manuscript | null>;
  deleteManuscript(id: string): Promise<void>;
  clearError(): void;
  setRunningAnalysis(manuscriptId: string, type: AnalysisType): void;
  clearRunningAnalysis(): void;
  fetchCreditBalance(accessToken: string | null, email?: string | null): Promise<void>;
  /** Back to the start state, when the writer signs out. */
  reset(): void;
}

const initialFields = {
  manuscripts: [] as Manuscript[],
  isLoading: false,
  isImporting: false,
  error: null as string | null,
  runningAnalysis: null as RunningAnalysis | null,
  creditBalance: null as number | null,
};

// Bumped by reset: a reply to a request made for the previous account is dropped,
// so the next writer never sees the previous one's list or balance.
let accountGeneration = 0;

export const useManuscriptStore = create<ManuscriptState>()((set) => ({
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

  setRunningAnalysis(manuscriptId, type) {
    set({ runningAnalysis: { manuscriptId, type, startedAt: Date.now() } });
  },

  clearRunningAnalysis() {
    set({ runningAnalysis: null });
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

  reset() {
    accountGeneration += 1;
    set({ ...initialFields });
  },
}));
