// The overall assessment with its line breaks kept, and the date of the
// analysis in the interface language; nothing without an overall text.
import { useTranslation } from 'react-i18next';

// The calendar date in the computer's time zone: year and day in digits, the
// month's full name. A time that does not read as a date shows no line.
function formatReportDate(generatedAt: string, language: string): string | null {
  const date = new Date(generatedAt);
  if (Number.isNaN(date.getTime())) return null;
  return new Intl.DateTimeFormat(language, { year: 'numeric', month: 'long', day: 'numeric' }).format(date);
}

export function OverallCard({ overall, generatedAt }: { overall: string; generatedAt: string | null }) {
  const { t, i18n } = useTranslation();
  if (overall === '') return null;
  const date = generatedAt ? formatReportDate(generatedAt, i18n.language) : null;
  return (
    <div className="analysis-overall card">
      <div className="analysis-section-label">{t('analysis.report_overall')}</div>
      <div className="analysis-overall-text">{overall}</div>
      {date && <div className="analysis-meta">{t('analysis.generated', { date })}</div>}
    </div>
  );
}
