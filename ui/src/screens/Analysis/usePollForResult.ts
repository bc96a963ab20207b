// The screen's own road to a run's result: every 5,000 ms, without waiting
// for the previous ask, it reads the stored analysis of the running type. Only
// a record of this run is the result: stored since the run began, and not the
// one it replaces, whatever the screen's earlier reads gave (they may have
// failed, leaving the replaced record unknown). Three failed asks in a row
// give up while the run itself goes on. Answers that come after the wait ended
// are dropped: the result they could carry is shown already or arrives with
// the run's own reply.
import { useEffect, useRef } from 'react';
import { getAnalysisCache } from '../../bridge/commands';
import type { AnalysisCache, AnalysisType } from '../../bridge/types';
import { parseRfc3339 } from '../../stores/rfc3339';

const kPollIntervalMs = 5_000;
const kPollFailuresToGiveUp = 3;

export interface PolledRun {
  runId: number;
  type: AnalysisType;
  replacedId: string | null;
  /** Milliseconds since the Unix epoch; for a resumed kept job, when it was submitted. */
  startedAt: number;
}

/** Whether `record` was stored by `run`: a record stored before it began is an earlier one. */
function isResultOfRun(record: AnalysisCache, run: PolledRun): boolean {
  if (record.id === run.replacedId) return false;
  const storedAt = parseRfc3339(record.generated_at);
  return storedAt !== null && storedAt >= run.startedAt;
}

interface PollHandlers {
  onResult: (run: PolledRun, record: AnalysisCache) => void;
  onGiveUp: (run: PolledRun) => void;
}

export function usePollForResult(
  manuscriptId: string,
  versionHash: string | null,
  run: PolledRun | null,
  handlers: PollHandlers,
) {
  const latestHandlers = useRef(handlers);
  latestHandlers.current = handlers;

  useEffect(() => {
    if (!run || !versionHash) return;
    let active = true;
    let failuresInARow = 0;
    const timer = setInterval(() => {
      getAnalysisCache(manuscriptId, versionHash, run.type).then(
        (record) => {
          if (!active) return;
          failuresInARow = 0;
          if (record && isResultOfRun(record, run)) latestHandlers.current.onResult(run, record);
        },
        () => {
          if (!active) return;
          failuresInARow += 1;
          if (failuresInARow >= kPollFailuresToGiveUp) latestHandlers.current.onGiveUp(run);
        },
      );
    }, kPollIntervalMs);
    return () => {
      active = false;
      clearInterval(timer);
    };
  }, [manuscriptId, versionHash, run]);
}
