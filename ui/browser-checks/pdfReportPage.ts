// A page that lays out a sample report with the interface's own PDF code, as
// the built interface does: in its worker, fonts fetched from the bundle's
// asset addresses, the PDF layer's browser build. The check reads the bytes
// it returns.
import { pickPdfLabels } from '../src/pdf/pdfLabels';
import { renderReportPdfInWorker } from '../src/pdf/renderInWorker';
import { analysisTypeLabel } from '../src/pdf/reportTexts';
import type { Manuscript } from '../src/bridge/types';
import { parseReport } from '../src/report/parseReport';
import { sampleAnalyses } from '../test/sampleAnalyses';

declare global {
  interface Window {
    renderSampleReport: (title: string, languageCode: string) => Promise<string>;
  }
}

window.renderSampleReport = async (title, languageCode) => {
  const analysis = sampleAnalyses.deep;
  const strings = pickPdfLabels(languageCode);
  const manuscript: Manuscript = {
    id: 'm1', title, author: 'Ada Brook', file_path: null, file_format: 'docx', word_count: 84213,
    language_code: languageCode, version_hash: null, imported_at: null, last_modified_at: null,
    narrative_perspective: null, narrator_name: null,
  };
  const bytes = await renderReportPdfInWorker({
    manuscript,
    ...parseReport(analysis),
    generatedAt: analysis.generated_at,
    analysisType: analysis.analysis_type,
    analysisTypeLabel: analysisTypeLabel(strings, analysis.analysis_type),
    strings,
  });
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary);
};
