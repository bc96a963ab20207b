// The page header: the breadcrumb, the title with the type toggle or badge,
// and the header's buttons when a report is shown.
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import type { AnalysisCache, AnalysisType, Manuscript } from '../../bridge/types';
import { ManuscriptBreadcrumb } from '../../components/ManuscriptBreadcrumb';
import { reportKind } from '../../report/reportValues';

function pillLabel(t: ReturnType<typeof useTranslation>['t'], type: AnalysisType, forToggle: boolean): string {
  if (type === 'structural') return `✦ ${t('analysis.structural_badge')}`;
  if (type === 'deep') return forToggle ? `✦ ${t('analysis.deep_badge')}` : t('analysis.deep_badge');
  return t('analysis.modal_standard_title');
}

interface AnalysisHeaderProps {
  manuscriptId: string;
  manuscript: Manuscript | null;
  /** Set when two or more types are stored and nothing runs: the type a press would show. */
  toggle: { shown: AnalysisType; next: AnalysisType; onPress: () => void } | null;
  shownAnalysis: AnalysisCache | null;
  /** The export and New Analysis buttons, or null while they are not offered. */
  actions: ReactNode;
}

export function AnalysisHeader({ manuscriptId, manuscript, toggle, shownAnalysis, actions }: AnalysisHeaderProps) {
  const { t } = useTranslation();
  const badgeKind = shownAnalysis ? reportKind(shownAnalysis.analysis_type) : 'standard';
  return (
    <div className="page-header">
      <div>
        <ManuscriptBreadcrumb manuscriptId={manuscriptId} title={manuscript?.title ?? null} />
        <h1 className="page-title analysis-title-row">
          {t('analysis.title')}
          {toggle ? (
            <button
              type="button"
              className={`analysis-type-pill ${toggle.shown === 'standard' ? 'pill-neutral' : 'pill-accent'}`}
              data-tooltip={t(`analysis.toggle_switch_${toggle.next}`)}
              onClick={toggle.onPress}
            >
              {pillLabel(t, toggle.shown, true)}
            </button>
          ) : (
            badgeKind !== 'standard' && (
              <span className="analysis-type-pill pill-accent">{pillLabel(t, badgeKind, false)}</span>
            )
          )}
        </h1>
      </div>
      {actions && <div className="analysis-header-actions">{actions}</div>}
    </div>
  );
}
