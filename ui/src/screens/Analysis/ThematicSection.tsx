// The thematic analysis: the coherence notes, then one card per theme.
import { useTranslation } from 'react-i18next';
import type { ThematicAnalysis, ThemeEntry } from '../../report/reportSections';
import { ReportField } from './ReportField';

function ThemeCard({ theme }: { theme: ThemeEntry }) {
  const { t } = useTranslation();
  // A presence the catalogue has no text for shows as the service wrote it.
  const presence = t(`analysis.theme_presence_${theme.presence}` as 'analysis.theme_presence_minor', {
    defaultValue: theme.presence,
  });
  return (
    <div className="analysis-theme card">
      <div className="analysis-theme-name">{theme.name}</div>
      <div className="analysis-theme-presence">{presence}</div>
      {theme.key_chapters.length > 0 && (
        <ReportField label={t('analysis.field_key_chapters')}>{theme.key_chapters.join(', ')}</ReportField>
      )}
      {theme.gaps !== '' && <ReportField label={t('analysis.field_gaps')}>{theme.gaps}</ReportField>}
    </div>
  );
}

export function ThematicSection({ thematic }: { thematic: ThematicAnalysis }) {
  const { t } = useTranslation();
  return (
    <section className="analysis-thematic">
      <h2 className="section-heading">{t('analysis.report_thematic')}</h2>
      {thematic.coherence_notes !== '' && <div className="analysis-theme-notes card">{thematic.coherence_notes}</div>}
      {thematic.themes.length > 0 && (
        <div className="analysis-char-grid">
          {thematic.themes.map((theme, index) => (
            <ThemeCard key={index} theme={theme} />
          ))}
        </div>
      )}
    </section>
  );
}
