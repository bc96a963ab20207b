// The fixed forms of a failed `run_analysis` that the interface tells apart:
// the credit shortage, a paid job the core still keeps (the underlying
// failure after the prefix), a kept job that ended without its result (the
// service lost it or gave it up, or its manuscript was deleted), a data
// folder the run could not write to, and a manuscript that is not the
// writer's (or no longer exists). Every other text is the core's own, shown
// as it stands.
export type AnalysisRunFailure =
  | { kind: 'insufficient-credits'; balance: string; needed: string }
  | { kind: 'kept'; cause: string }
  | { kind: 'lost'; how: 'gone' | 'expired' | 'deleted'; detail: string }
  | { kind: 'folder-unwritable'; detail: string }
  | { kind: 'not-found' }
  | { kind: 'other'; text: string };

const kKept = 'analysis_kept:';
const kLost = 'analysis_lost:';
const kInsufficientCredits = 'insufficient_credits:';
const kFolderUnwritable = 'data_folder_unwritable:';
const kNoRows = 'Query returned no rows';

export function readAnalysisRunFailure(text: string): AnalysisRunFailure {
  if (text.startsWith(kInsufficientCredits)) {
    const [, balance, needed] = text.split(':');
    return { kind: 'insufficient-credits', balance, needed };
  }
  if (text.startsWith(kKept)) return { kind: 'kept', cause: text.slice(kKept.length) };
  for (const how of ['gone', 'expired', 'deleted'] as const) {
    const prefix = `${kLost}${how}:`;
    if (text.startsWith(prefix)) return { kind: 'lost', how, detail: text.slice(prefix.length) };
  }
  if (text.startsWith(kFolderUnwritable)) return { kind: 'folder-unwritable', detail: text.slice(kFolderUnwritable.length) };
  if (text === kNoRows) return { kind: 'not-found' };
  return { kind: 'other', text };
}

/** The service refused a kept job's access token: a refreshed session may fetch it. */
export const isKeptJobUnauthorised = (text: string) => text.startsWith(`${kKept}backend error 401`);
