// The longest report the PDF export lays out. Layout takes time in proportion
// to a report's text, and the pages written stay in memory until the file
// ends (for their numbers of the total): about five times a report of 600
// character cards, some 1,200 pages, takes half a minute and a few hundred
// megabytes more than that one. A longer report is refused at once, before
// anything is parsed.
import type { AnalysisCache } from '../bridge/types';
import { kSectionColumns } from '../report/reportSections';

export const kMaxReportCharacters = 1_500_000;

/** True when the stored analysis's texts together are short enough to export. */
export function fitsPdfExport(analysis: AnalysisCache): boolean {
  const characters = Object.values(kSectionColumns).reduce((sum, column) => sum + (analysis[column]?.length ?? 0), 0);
  return characters <= kMaxReportCharacters;
}
