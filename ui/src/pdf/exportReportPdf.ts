// Exports the report the analysis screen shows as a PDF file the writer saves.
// The PDF is laid out in a worker, so that the window keeps answering, and
// before the save dialog opens, so that a cancelled dialog only discards it;
// a report too long to lay out is refused at once. The file is written in
// one call, which replaces an old file only once the new one is complete:
// nothing is removed first, so a failed write leaves the old file as it was.
// The PDF follows the manuscript's language; the messages follow the
// interface's. The PDF layer comes with the worker's script, loaded for each
// export: most sessions never export, and it is most of the interface's
// script.
import i18next from 'i18next';
import { saveFileDialog, writeFileBytes } from '../bridge/plugins';
import { rejectionText } from '../bridge/rejectionText';
import type { AnalysisCache, Manuscript } from '../bridge/types';
import { parseReport } from '../report/parseReport';
import { exportFailureKey } from './exportFailureKey';
import { pickPdfLabels } from './pdfLabels';
import { renderReportPdfInWorker } from './renderInWorker';
import { fitsPdfExport } from './reportSize';
import { analysisTypeLabel, documentTitle } from './reportTexts';

export interface ReportExportTarget {
  manuscript: Manuscript | null;
  shownAnalysis: AnalysisCache | null;
  setExporting: (exporting: boolean) => void;
  setError: (text: string | null) => void;
}

export async function exportReportPdf(target: ReportExportTarget): Promise<void> {
  const { manuscript, shownAnalysis } = target;
  if (manuscript === null || shownAnalysis === null) return;
  target.setExporting(true);
  target.setError(null);
  try {
    if (!fitsPdfExport(shownAnalysis)) {
      target.setError(i18next.t('analysis.export_error_too_large'));
      return;
    }
    const sections = parseReport(shownAnalysis);
    const strings = pickPdfLabels(manuscript.language_code);
    const typeLabel = analysisTypeLabel(strings, shownAnalysis.analysis_type);
    const bytes = await renderReportPdfInWorker({
      manuscript,
      ...sections,
      generatedAt: shownAnalysis.generated_at,
      strings,
      analysisTypeLabel: typeLabel,
      analysisType: shownAnalysis.analysis_type,
    });
    const path = await saveFileDialog({
      filters: [{ name: 'PDF', extensions: ['pdf'] }],
      defaultPath: `${documentTitle(manuscript.title, typeLabel)}.pdf`,
    });
    if (path === null) return;
    await writeFileBytes(path, bytes);
  } catch (failure) {
    target.setError(i18next.t(exportFailureKey(rejectionText(failure))));
  } finally {
    target.setExporting(false);
  }
}
