// The values of a stored analysis that both renderers tell apart the same way.
import type { AnalysisType } from '../bridge/types';
import type { PlotThread } from './reportSections';

/** The kind of report a record is shown as: anything but "deep" or "structural" is standard. */
export function reportKind(analysisType: string | null | undefined): AnalysisType {
  return analysisType === 'deep' || analysisType === 'structural' ? analysisType : 'standard';
}

/** Open exactly when `resolved` is "unresolved" in any letter case; a missing one counts as resolved. */
export function isOpenThread(thread: PlotThread): boolean {
  return thread.resolved.toLowerCase() === 'unresolved';
}

type TensionLevel = 'high' | 'medium' | 'low';

/** The colour class of a pacing tension: every value but "high" and "medium" is coloured as low. */
export function tensionLevel(tension: string): TensionLevel {
  return tension === 'high' || tension === 'medium' ? tension : 'low';
}
