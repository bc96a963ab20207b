// The analysis screen of one manuscript: its stored reports, the choice and
// start of a new analysis, the wait for it, and the export of the shown report.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { AnalysisType } from '../../bridge/types';
import { useManuscriptStore } from '../../stores/manuscriptStore';
import { AnalysisHeader } from './AnalysisHeader';
import { AnalysisIntro } from './AnalysisIntro';
import { AnalysisProgressView } from './AnalysisProgressView';
import { AnalysisTypeModal } from './AnalysisTypeModal';
import { availableTypes, nextShownType } from './analysisTypes';
import { ExportButton } from './ExportButton';
import { ReportErrorBoundary } from './ReportErrorBoundary';
import { ReportView } from './ReportView';
import { useAnalysisScreen } from './useAnalysisScreen';

export function AnalysisScreen({ manuscriptId }: { manuscriptId: string }) {
  const { t } = useTranslation();
  const screen = useAnalysisScreen(manuscriptId);
  const { manuscript, stored, shownType, wait, error, setError } = screen;
  const creditBalance = useManuscriptStore((state) => state.creditBalance);
  const runEntry = useManuscriptStore((state) => state.runningAnalyses[manuscriptId]);
  const [modalPreselect, setModalPreselect] = useState<AnalysisType | null>(null);

  if (screen.loading) {
    return (
      <div className="empty-state">
        <span className="spinner analysis-loading-spinner" />
      </div>
    );
  }

  const running = wait !== null;
  const available = availableTypes(stored);
  const shownAnalysis = stored[shownType];
  const initialElapsed = runEntry ? Math.floor((Date.now() - runEntry.startedAt) / 1_000) : 0;
  const openTypeModal = (type: AnalysisType = 'standard') => setModalPreselect(type);
  const start = (type: AnalysisType) => {
    setModalPreselect(null);
    screen.startAnalysis(type);
  };

  return (
    <>
      <AnalysisHeader
        manuscriptId={manuscriptId}
        manuscript={manuscript}
        shownAnalysis={shownAnalysis}
        toggle={
          available.length >= 2 && !running
            ? {
                shown: shownType,
                next: nextShownType(available, shownType),
                onPress: () => screen.setShownType(nextShownType(available, shownType)),
              }
            : null
        }
        actions={
          shownAnalysis && !running ? (
            <>
              <ExportButton manuscript={manuscript} shownAnalysis={shownAnalysis} setError={setError} />
              <button type="button" className="btn btn-primary" onClick={() => openTypeModal()}>
                {t('analysis.new_analysis')}
              </button>
            </>
          ) : null
        }
      />
      <div className="page-body">
        {error !== null && (
          <div className="error-banner" role="alert">
            <div className="analysis-banner-body">
              <span className="analysis-banner-text">{error.text}</span>
              {error.details !== null && (
                <details className="analysis-banner-details">
                  <summary>{t('analysis.failure_details')}</summary>
                  <code>{error.details}</code>
                </details>
              )}
            </div>
            <button type="button" className="btn btn-ghost analysis-banner-dismiss" onClick={() => setError(null)}>
              {t('analysis.dismiss')}
            </button>
          </div>
        )}
        {running ? (
          <AnalysisProgressView manuscript={manuscript} analysisType={wait.type} initialElapsed={initialElapsed} />
        ) : shownAnalysis ? (
          <ReportErrorBoundary key={shownAnalysis.id} onError={setError}>
            <ReportView
              cache={shownAnalysis}
              language={manuscript?.language_code ?? null}
              onRunDeep={() => start('deep')}
              deepAlreadyExists={stored.deep !== null}
              structuralAlreadyExists={stored.structural !== null}
            />
          </ReportErrorBoundary>
        ) : (
          <AnalysisIntro manuscript={manuscript} onRunClick={() => openTypeModal()} />
        )}
      </div>
      {modalPreselect && (
        <AnalysisTypeModal
          preselect={modalPreselect}
          onConfirm={start}
          onCancel={() => setModalPreselect(null)}
          creditBalance={creditBalance}
          paidTypes={screen.paidTypes}
          onRefreshBalance={screen.refreshBeforeRun}
        />
      )}
    </>
  );
}
