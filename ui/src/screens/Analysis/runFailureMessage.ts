// A run's failure as the banner words it. The writer learns, in the interface
// language, what became of a paid analysis: still waiting at the service and
// fetched later without a new charge, refused, or lost (and that support
// answers for its credits); or that the data folder could not be written, or
// the manuscript was not found. The core's own text, in which the service's
// reply stands as it came, is no part of the sentence: it is the details a
// writer can copy for support. The credit shortage is translated, and every
// other text is shown as the core wrote it.
import type { TFunction } from 'i18next';
import { readAnalysisRunFailure } from '../../bridge/analysisRunFailures';

export interface RunFailureMessage {
  text: string;
  /** The core's text, for support; null when the text above is all there is. */
  details: string | null;
}

function keptJobKey(cause: string) {
  if (cause.startsWith('backend error 401')) return 'analysis.kept_signed_out';
  if (cause.startsWith('backend error 403')) return 'analysis.kept_refused';
  return 'analysis.kept_waiting';
}

const kLostKeys = {
  gone: 'analysis.lost_gone',
  expired: 'analysis.lost_expired',
  deleted: 'analysis.lost_deleted',
} as const;

export function runFailureMessage(t: TFunction, text: string): RunFailureMessage {
  const failure = readAnalysisRunFailure(text);
  const explained = (message: string) => ({ text: message, details: text });
  switch (failure.kind) {
    case 'insufficient-credits':
      return { text: t('analysis.insufficientCredits', { balance: failure.balance, needed: failure.needed }), details: null };
    case 'kept':
      return explained(t(keptJobKey(failure.cause)));
    case 'lost':
      return explained(t(kLostKeys[failure.how]));
    case 'folder-unwritable':
      return explained(t('analysis.folder_unwritable'));
    case 'not-found':
      return explained(t('analysis.not_found'));
    case 'other':
      return { text: failure.text, details: null };
  }
}
