// Shown when there is no report to show: what an analysis looks at, and the
// button that opens the choice of type.
import { useTranslation } from 'react-i18next';
import type { Manuscript } from '../../bridge/types';
import { EmphasisText } from '../../components/EmphasisText';

function FeatureTile({ icon, label, desc }: { icon: string; label: string; desc: string }) {
  return (
    <div className="analysis-feature-tile">
      <span className="analysis-feature-icon" aria-hidden="true">
        {icon}
      </span>
      <span className="analysis-feature-label">{label}</span>
      <span className="analysis-feature-desc">{desc}</span>
    </div>
  );
}

const kFeatures = [
  { icon: '👤', key: 'characters' },
  { icon: '⏱', key: 'timeline' },
  { icon: '🧵', key: 'plot' },
  { icon: '📝', key: 'assessment' },
] as const;

export function AnalysisIntro({ manuscript, onRunClick }: { manuscript: Manuscript | null; onRunClick: () => void }) {
  const { t } = useTranslation();
  return (
    <div className="analysis-intro">
      <div className="analysis-intro-icon" aria-hidden="true">
        ✦
      </div>
      <div className="analysis-intro-title">{t('analysis.intro_title')}</div>
      <p className="analysis-intro-body">
        <EmphasisText text={t('analysis.intro_body', { title: manuscript?.title ?? 'your manuscript' })} />
      </p>
      <div className="analysis-feature-grid">
        {kFeatures.map(({ icon, key }) => (
          <FeatureTile
            key={key}
            icon={icon}
            label={t(`analysis.feature_${key}`)}
            desc={t(`analysis.feature_${key}_desc`)}
          />
        ))}
      </div>
      <div className="analysis-credit-note">{t('analysis.credit_note')}</div>
      <button type="button" className="btn btn-primary analysis-run-btn" onClick={onRunClick}>
        {t('analysis.run')}
      </button>
    </div>
  );
}
