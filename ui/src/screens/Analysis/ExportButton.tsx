// The header's export button: disabled, with a spinner, while an export runs.
import { useTranslation } from 'react-i18next';

export function ExportButton({ exporting, onExport }: { exporting: boolean; onExport: () => void }) {
  const { t } = useTranslation();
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
