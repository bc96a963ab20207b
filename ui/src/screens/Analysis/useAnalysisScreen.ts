// The analysis screen's state and operations for one manuscript: the mount
// step, the start of a run and the two roads by which its wait ends (the
// run's own reply, or a poll that finds the result), and the end of a wait
// that this screen resumed from the store, which it learns of only from the
// store: the run's entry goes away, perhaps with a failure text beside it.
// Entering the screen also resumes the jobs the core kept (paid for, results
// not stored); one of this manuscript's is waited for like a resumed run. The
// types with a kept job are read again before each run: running one of them
// fetches what was paid for, so no balance stands in its way.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { getAnalysisCache, getAnalysisJobs, getManuscript } from '../../bridge/commands';
import { rejectionText } from '../../bridge/rejectionText';
import type { AnalysisCache, AnalysisType, Manuscript } from '../../bridge/types';
import { getAccessToken } from '../../stores/AuthContext';
import { useManuscriptStore, type ManuscriptState, type RunningAnalysis } from '../../stores/manuscriptStore';
import { runAnalysisInSession } from '../../stores/runAnalysisInSession';
import { kAnalysisTypes, kNothingStored, mostAdvancedType, type StoredAnalyses } from './analysisTypes';
import { runFailureMessage, type RunFailureMessage } from './runFailureMessage';
import { usePollForResult, type PolledRun } from './usePollForResult';

/** The run the screen waits for; `resumed`: started elsewhere (an earlier visit, a kept job's resume), so no reply will come here. */
interface AnalysisWait extends PolledRun {
  resumed: boolean;
}

const store = () => useManuscriptStore.getState();

export function useAnalysisScreen(manuscriptId: string) {
  const { t } = useTranslation();
  const [manuscript, setManuscript] = useState<Manuscript | null>(null);
  const [stored, setStored] = useState<StoredAnalyses>(kNothingStored);
  const [shownType, setShownType] = useState<AnalysisType>('standard');
  const [loading, setLoading] = useState(true);
  const [wait, setWaitState] = useState<AnalysisWait | null>(null);
  // The banner: a text, with the core's own words for support beside a run's failure.
  const [error, setBanner] = useState<RunFailureMessage | null>(null);
  const setError = (text: string | null) => setBanner(text === null ? null : { text, details: null });
  const [paidTypes, setPaidTypes] = useState<AnalysisType[]>([]);

  // What replies and store changes read when they land between renders.
  const mounted = useRef(false);
  const waitRef = useRef<AnalysisWait | null>(null);
  const storedRef = useRef(stored);
  storedRef.current = stored;
  const manuscriptRef = useRef<Manuscript | null | undefined>(undefined); // undefined: not read yet
  const tRef = useRef(t);
  tRef.current = t;

  function setWait(next: AnalysisWait | null) {
    waitRef.current = next;
    setWaitState(next);
  }

  function showFailure(text: string) {
    setBanner(runFailureMessage(tRef.current, text));
  }

  // The banner of a failure that waited in the store (a run that ended away
  // from the screen). A later wait's result makes it stale: what it told of,
  // a paid analysis waiting at the service, has come.
  const keptFailureBanner = useRef<RunFailureMessage | null>(null);

  /** Whether a kept failure was there to show. */
  function showKeptFailure(): boolean {
    const failure = store().takeRunFailure(manuscriptId);
    if (failure === null) return false;
    const message = runFailureMessage(tRef.current, failure);
    keptFailureBanner.current = message;
    setBanner(message);
    return true;
  }

  function dropStaleBanner() {
    const stale = keptFailureBanner.current;
    keptFailureBanner.current = null;
    if (stale !== null) setBanner((current) => (current === stale ? null : current));
  }

  function showResult(type: AnalysisType, record: AnalysisCache) {
    setStored((current) => ({ ...current, [type]: record }));
    setShownType(type);
  }

  /**
   * The three stored types of the manuscript's current text, kept only when
   * all three reads succeed; `preferred` is shown when it is stored (the type
   * of a run that just ended), else the most advanced.
   */
  async function readStoredAnalyses(found: Manuscript | null, preferred: AnalysisType | null = null) {
    const versionHash = found?.version_hash;
    if (!versionHash) return;
    try {
      const [standard, deep, structural] = await Promise.all(
        kAnalysisTypes.map((type) => getAnalysisCache(manuscriptId, versionHash, type)),
      );
      if (!mounted.current) return;
      const read = { standard, deep, structural };
      setStored(read);
      setShownType(preferred && read[preferred] ? preferred : mostAdvancedType(read));
    } catch (reason) {
      if (mounted.current) setError(rejectionText(reason));
    }
  }

  // A run in flight that this screen did not start, waited for from the
  // store; each run at most once, so a wait that gave up stays ended.
  const adoptedRuns = useRef(new Set<number>());
  function adoptRun(entry: RunningAnalysis) {
    adoptedRuns.current.add(entry.runId);
    const { runId, type, replacedId, startedAt } = entry;
    setWait({ runId, type, replacedId, startedAt, resumed: true });
  }

  // The effects below run once per resumed run or per mount; they reach the
  // latest functions through this ref.
  const latest = useRef({ showKeptFailure, dropStaleBanner, readStoredAnalyses, setWait, adoptRun });
  latest.current = { showKeptFailure, dropStaleBanner, readStoredAnalyses, setWait, adoptRun };

  useEffect(() => {
    mounted.current = true;
    const entry = store().runningAnalyses[manuscriptId];
    if (entry) latest.current.adoptRun(entry);
    latest.current.showKeptFailure();
    // A kept job of this manuscript that the resume below starts is waited for here.
    const unsubscribe = useManuscriptStore.subscribe((state) => {
      const kept = state.runningAnalyses[manuscriptId];
      if (kept?.fromKeptJob && !waitRef.current && !adoptedRuns.current.has(kept.runId)) latest.current.adoptRun(kept);
    });
    void store().resumeKeptAnalyses(getAccessToken());
    void (async () => {
      try {
        const found = await getManuscript(manuscriptId);
        if (!mounted.current) return;
        manuscriptRef.current = found;
        setManuscript(found);
        // A resumed wait reads nothing until its run has ended.
        if (!waitRef.current?.resumed) await latest.current.readStoredAnalyses(found);
      } catch (reason) {
        if (!mounted.current) return;
        manuscriptRef.current = null;
        setError(rejectionText(reason));
      }
      if (mounted.current) setLoading(false);
    })();
    return () => {
      mounted.current = false;
      unsubscribe();
    };
  }, [manuscriptId]);

  // A resumed wait ends when its run's entry leaves the store, whether or not
  // the manuscript has a version hash to poll with.
  const resumedRunId = wait?.resumed ? wait.runId : null;
  useEffect(() => {
    if (resumedRunId === null) return;
    const onChange = (state: ManuscriptState) => {
      if (state.runningAnalyses[manuscriptId]?.runId === resumedRunId) return;
      const ended = waitRef.current;
      if (ended?.runId !== resumedRunId) return;
      latest.current.setWait(null);
      if (!latest.current.showKeptFailure()) latest.current.dropStaleBanner();
      if (manuscriptRef.current !== undefined) {
        void latest.current.readStoredAnalyses(manuscriptRef.current, ended.type);
      }
    };
    onChange(store());
    return useManuscriptStore.subscribe(onChange);
  }, [manuscriptId, resumedRunId]);

  usePollForResult(manuscriptId, manuscript?.version_hash ?? null, wait, {
    onResult: (run, record) => {
      if (waitRef.current?.runId !== run.runId) return;
      setWait(null);
      showResult(run.type, record);
      dropStaleBanner();
      store().clearRunningAnalysis(manuscriptId, run.runId);
    },
    onGiveUp: (run) => {
      if (waitRef.current?.runId !== run.runId) return;
      setWait(null);
      setError(t('analysis.pollError'));
    },
  });

  /**
   * The balance and the kept jobs, read afresh before a run is chosen: the
   * manuscript's own, and those of the same text under another of the
   * writer's manuscripts, which a run that replaces nothing joins unpaid.
   */
  async function refreshBeforeRun() {
    const listing = getAnalysisJobs().then(
      (jobs) => {
        if (!mounted.current) return;
        const versionHash = manuscriptRef.current?.version_hash ?? null;
        const kept = jobs
          .filter(
            (job) =>
              job.manuscript_id === manuscriptId ||
              (versionHash !== null && job.version_hash === versionHash && !storedRef.current[job.analysis_type as AnalysisType]),
          )
          .map((job) => job.analysis_type);
        setPaidTypes(kAnalysisTypes.filter((type) => kept.includes(type)));
      },
      () => {}, // the types stay as last read
    );
    await Promise.all([store().fetchCreditBalance(getAccessToken(), null), listing]);
  }

  function startAnalysis(type: AnalysisType) {
    setError(null);
    const replacedId = storedRef.current[type]?.id ?? null;
    const runId = store().setRunningAnalysis(manuscriptId, type, replacedId);
    const startedAt = store().runningAnalyses[manuscriptId]?.startedAt ?? Date.now();
    setWait({ runId, type, replacedId, startedAt, resumed: false });
    // A run of a type the screen shows no report of replaces nothing: the
    // core may answer it with the writer's stored analysis of the same text
    // (a manuscript imported again), at once and with no charge.
    // The call is never abandoned: its end clears the store's entry and,
    // after a success, refreshes the balance, also once the screen is gone.
    runAnalysisInSession(manuscriptId, getAccessToken(), type, replacedId !== null).then(
      (record) => {
        void store().fetchCreditBalance(getAccessToken(), null);
        store().clearRunningAnalysis(manuscriptId, runId);
        if (!mounted.current) return;
        showResult(type, record);
        if (waitRef.current?.runId === runId) setWait(null);
      },
      (reason) => {
        const text = rejectionText(reason);
        // With the screen gone, the text waits in the store for the next visit.
        store().clearRunningAnalysis(manuscriptId, runId, mounted.current ? null : text);
        if (!mounted.current) return;
        showFailure(text);
        if (waitRef.current?.runId === runId) setWait(null);
      },
    );
  }

  return {
    manuscript,
    stored,
    shownType,
    setShownType,
    loading,
    wait,
    error,
    setError,
    paidTypes,
    refreshBeforeRun,
    startAnalysis,
  };
}
