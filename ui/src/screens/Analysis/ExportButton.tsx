// The header's export button: disabled, with a spinner, while an export runs.
// It keeps the flag itself, so that starting and ending an export redraw the
// button alone, not the report under it (which may hold hundreds of cards).
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { AnalysisCache, Manuscript } from '../../bridge/types';
import { exportReportPdf } from '../../pdf/exportReportPdf';

interface ExportButtonProps {
  manuscript: Manuscript | null;
  shownAnalysis: AnalysisCache;
  setError: (text: string | null) => void;
}

export function ExportButton({ manuscript, shownAnalysis, setError }: ExportButtonProps) {
  const { t } = useTranslation();
  const [exporting, setExporting] = useState(false);
  const onExport = () => void exportReportPdf({ manuscript, shownAnalysis, setExporting, setError });
  return (
    <button type="button" className="btn btn-ghost" disabled={exporting} onClick={onExport}>
      {exporting ? (
        <>
          <span className="spinner" /> {t('analysis.exporting')}
        </>
      ) : (
        t('analysis.export_pdf')
      )}
    </button>
  );
}
