// Exports the report the analysis screen shows as a PDF file the writer saves.
// For now it only marks the export as under way and done: the PDF, the save
// dialog and the write are still to come.
import type { AnalysisCache, Manuscript } from '../bridge/types';

export interface ReportExportTarget {
  manuscript: Manuscript | null;
  shownAnalysis: AnalysisCache | null;
  setExporting: (exporting: boolean) => void;
  setError: (text: string | null) => void;
}

export async function exportReportPdf(target: ReportExportTarget): Promise<void> {
  target.setExporting(true);
  try {
    // The rendering, the save dialog and the write go here.
  } finally {
    target.setExporting(false);
  }
}
