// The timeline and plot-thread panels side by side; a panel that is absent
// leaves its place to the other.
import { useTranslation } from 'react-i18next';
import type { PlotThread, PlotThreadAnalysis, TimelineAnalysis } from '../../report/reportSections';
import { isOpenThread } from '../../report/reportValues';
import { ReportField } from './ReportField';

function TimelinePanel({ timeline }: { timeline: TimelineAnalysis }) {
  const { t } = useTranslation();
  return (
    <div className="analysis-panel card">
      <div className="analysis-section-label">{t('analysis.report_timeline')}</div>
      <ReportField label={t('analysis.field_structure')}>{timeline.structure}</ReportField>
      <ReportField label={t('analysis.field_pacing')}>{timeline.pacing}</ReportField>
      {timeline.notes !== '' && <ReportField label={t('analysis.field_notes')}>{timeline.notes}</ReportField>}
      {timeline.potential_gaps.length > 0 && (
        <div className="analysis-gaps">
          <span className="analysis-field-key">{t('analysis.field_gaps')}</span>
          <ul className="analysis-gap-list">
            {timeline.potential_gaps.map((gap, index) => (
              <li key={index} className="analysis-gap-item">
                {gap}
              </li>
            ))}
          </ul>
        </div>
      )}
    </div>
  );
}

function ThreadBlock({ thread }: { thread: PlotThread }) {
  const { t } = useTranslation();
  const open = isOpenThread(thread);
  return (
    <div className="analysis-thread">
      <div className="analysis-thread-header">
        <span className="analysis-thread-name">{thread.name}</span>
        <span className={`analysis-thread-badge ${open ? 'badge-open' : 'badge-resolved'}`}>
          {t(open ? 'analysis.thread_open' : 'analysis.thread_resolved')}
        </span>
      </div>
      <div className="analysis-thread-meta">
        {t('analysis.thread_introduced', { scene: thread.introduced })}
        {!open && thread.resolved !== '' && t('analysis.thread_resolved_suffix', { scene: thread.resolved })}
      </div>
      {thread.notes !== '' && <div className="analysis-thread-notes">{thread.notes}</div>}
    </div>
  );
}

function PlotPanel({ plot }: { plot: PlotThreadAnalysis }) {
  const { t } = useTranslation();
  return (
    <div className="analysis-panel card">
      <div className="analysis-section-label">{t('analysis.report_plot')}</div>
      {plot.notes !== '' && <p className="analysis-plot-notes">{plot.notes}</p>}
      <div className="analysis-thread-list">
        {plot.threads.map((thread, index) => (
          <ThreadBlock key={index} thread={thread} />
        ))}
      </div>
    </div>
  );
}

export function TimelinePlotGrid({ timeline, plot }: { timeline: TimelineAnalysis | null; plot: PlotThreadAnalysis | null }) {
  if (!timeline && !plot) return null;
  return (
    <div className="analysis-grid">
      {timeline && <TimelinePanel timeline={timeline} />}
      {plot && <PlotPanel plot={plot} />}
    </div>
  );
}
