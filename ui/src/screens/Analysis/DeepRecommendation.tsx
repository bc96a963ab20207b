// The service's advice, under a standard report, that a deep analysis would add to it.
import { useTranslation } from 'react-i18next';

export function DeepRecommendation({ onRunDeep }: { onRunDeep: () => void }) {
  const { t } = useTranslation();
  return (
    <div className="analysis-deep-rec card">
      <div className="analysis-deep-rec-title">✦ {t('analysis.deep_recommended_title')}</div>
      <p className="analysis-deep-rec-body">{t('analysis.deep_recommended_body')}</p>
      <button type="button" className="btn btn-primary" onClick={onRunDeep}>
        {t('analysis.deep_recommended_btn')}
      </button>
    </div>
  );
}
