// The pacing map: one row per chapter with its tension as a coloured dot and
// label, and a chip for a pacing problem.
import { useTranslation } from 'react-i18next';
import type { PacingEntry } from '../../report/reportSections';
import { tensionLevel } from '../../report/reportValues';

function PacingRow({ entry }: { entry: PacingEntry }) {
  const { t } = useTranslation();
  const tone = `tension-${tensionLevel(entry.tension)}`;
  return (
    <div className="analysis-pacing-row">
      <span className={`analysis-pacing-dot ${tone}`} />
      <div className="analysis-pacing-body">
        <div className="analysis-pacing-chapter">
          {entry.chapter}
          {entry.flag !== '' && (
            <span className="analysis-pacing-flag">
              {t(entry.flag === 'sag' ? 'analysis.pacing_sag' : 'analysis.pacing_rush')}
            </span>
          )}
        </div>
        <div className="analysis-pacing-notes">{entry.notes}</div>
      </div>
      {/* A tension the catalogue has no text for shows its key, as the catalogue gives it. */}
      <span className={`analysis-pacing-tension ${tone}`}>{t(`analysis.tension_${entry.tension}` as 'analysis.tension_low')}</span>
    </div>
  );
}

export function PacingMapSection({ entries }: { entries: PacingEntry[] }) {
  const { t } = useTranslation();
  return (
    <section>
      <h2 className="section-heading">{t('analysis.report_pacing')}</h2>
      <div className="analysis-pacing card">
        {entries.map((entry, index) => (
          <PacingRow key={index} entry={entry} />
        ))}
      </div>
    </section>
  );
}
