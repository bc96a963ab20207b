// Runs an analysis for the session. When the service refused the paid job's
// access token (it expired while the job waited), the session is refreshed and
// the job asked for once more with the new token; without a refresh the
// refusal stands, and the screen tells the writer to sign in again.
import { isKeptJobUnauthorised } from '../bridge/analysisRunFailures';
import { runAnalysis } from '../bridge/commands';
import { rejectionText } from '../bridge/rejectionText';
import type { AnalysisCache, AnalysisType } from '../bridge/types';
import { refreshSession } from './sessionRefresh';

export async function runAnalysisInSession(
  manuscriptId: string,
  accessToken: string | null,
  type: AnalysisType,
  replace: boolean,
): Promise<AnalysisCache> {
  try {
    return await runAnalysis(manuscriptId, accessToken, type, replace);
  } catch (reason) {
    if (!isKeptJobUnauthorised(rejectionText(reason))) throw reason;
    const refreshed = await refreshSession();
    if (refreshed === null) throw reason;
    return runAnalysis(manuscriptId, refreshed, type, replace);
  }
}
