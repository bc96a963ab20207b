// A run's failure as the banner words it. The writer learns what became of a
// paid analysis: still waiting at the service and fetched later without a new
// charge, refused, or lost (and that support answers for its credits); the
// service's own words follow on a line of their own. The credit shortage is
// translated, and every other text is shown as the core wrote it.
import type { TFunction } from 'i18next';
import { readAnalysisRunFailure } from '../../bridge/analysisRunFailures';

function keptJobKey(cause: string) {
  if (cause.startsWith('backend error 401')) return 'analysis.kept_signed_out';
  if (cause.startsWith('backend error 403')) return 'analysis.kept_refused';
  return 'analysis.kept_waiting';
}

export function runFailureMessage(t: TFunction, text: string): string {
  const failure = readAnalysisRunFailure(text);
  const withReply = (message: string, reply: string) =>
    reply ? `${message}\n${t('analysis.service_reply', { reply })}` : message;
  switch (failure.kind) {
    case 'insufficient-credits':
      return t('analysis.insufficientCredits', { balance: failure.balance, needed: failure.needed });
    case 'kept':
      return withReply(t(keptJobKey(failure.cause)), failure.cause);
    case 'lost':
      return withReply(t(failure.how === 'gone' ? 'analysis.lost_gone' : 'analysis.lost_expired'), failure.detail);
    case 'other':
      return failure.text;
  }
}
