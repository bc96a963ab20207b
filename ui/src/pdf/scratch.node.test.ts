import { writeFileSync } from 'node:fs';
import { it } from 'vitest';
import { parseReport } from '../report/parseReport';
import { sampleAnalyses } from '../report/sampleAnalyses';
import { pickPdfLabels } from './pdfLabels';
import { analysisTypeLabel } from './reportTexts';
import { renderReportPdf } from './renderReportPdf';

it('scratch', async () => {
  for (const type of ['standard', 'deep', 'structural'] as const) {
    const analysis = sampleAnalyses[type];
    const strings = pickPdfLabels('en');
    const started = Date.now();
    const bytes = await renderReportPdf({
      manuscript: { id: 'm1', title: 'The Salt Ledger', author: 'Ada Brook', file_path: null, file_format: 'docx', word_count: 84213, language_code: 'en', version_hash: null, imported_at: null, last_modified_at: null, narrative_perspective: null, narrator_name: null },
      generatedAt: analysis.generated_at,
      analysisType: analysis.analysis_type,
      analysisTypeLabel: analysisTypeLabel(strings, analysis.analysis_type),
      strings,
      ...parseReport(analysis),
    });
    console.log(type, bytes.length, Date.now() - started, 'ms');
    writeFileSync(`/tmp/pdfout/${type}.pdf`, bytes);
  }
}, 60000);
