// The three analysis types as the screen orders, prices and words them.
import type { AnalysisCache, AnalysisType } from '../../bridge/types';

/** Always in this order: the toggle cycles through it and the modal lists it. */
export const kAnalysisTypes: readonly AnalysisType[] = ['standard', 'deep', 'structural'];

/** Credits per type, the same numbers as the core's credit check. */
export const analysisCosts: Record<AnalysisType, number> = { standard: 1, deep: 2, structural: 3 };

export type StoredAnalyses = Record<AnalysisType, AnalysisCache | null>;

export const kNothingStored: StoredAnalyses = { standard: null, deep: null, structural: null };

export function availableTypes(stored: StoredAnalyses): AnalysisType[] {
  return kAnalysisTypes.filter((type) => stored[type] !== null);
}

/** The most advanced type stored: structural, then deep, then standard. */
export function mostAdvancedType(stored: StoredAnalyses): AnalysisType {
  if (stored.structural) return 'structural';
  if (stored.deep) return 'deep';
  return 'standard';
}

/** The stored type after the shown one, wrapping; the first when the shown one is not stored. */
export function nextShownType(available: AnalysisType[], shown: AnalysisType): AnalysisType {
  const index = available.indexOf(shown);
  return available[(index + 1) % available.length];
}
