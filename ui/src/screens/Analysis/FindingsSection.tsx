// A findings section: its heading with the count of confirmed findings, one
// card per finding (or the section's notice when there is none), then the
// possible findings.
import { useTranslation } from 'react-i18next';
import type { Finding, FindingList } from '../../report/reportSections';
import { PossibleFindingsBox } from './PossibleFindingsBox';
import { ReportField } from './ReportField';

type FindingsKind = 'continuity' | 'show_tell' | 'on_the_nose' | 'dead_weight' | 'pov_breaks';

const kSectionTexts = {
  continuity: { heading: 'analysis.report_continuity', empty: 'analysis.continuity_empty' },
  show_tell: { heading: 'analysis.report_show_tell', empty: 'analysis.show_tell_empty' },
  on_the_nose: { heading: 'analysis.report_on_the_nose', empty: 'analysis.on_the_nose_empty' },
  dead_weight: { heading: 'analysis.report_dead_weight', empty: 'analysis.dead_weight_empty' },
  pov_breaks: { heading: 'analysis.report_pov_breaks', empty: 'analysis.pov_breaks_empty' },
} as const;

function FindingCard({ finding, kind }: { finding: Finding; kind: FindingsKind }) {
  const { t } = useTranslation();
  return (
    <div className="analysis-finding card">
      <div className="analysis-finding-chapter">{finding.chapter}</div>
      {kind === 'dead_weight' ? (
        <div className="analysis-finding-scene">{finding.scene}</div>
      ) : (
        <blockquote className="analysis-finding-quote">"{finding.quote}"</blockquote>
      )}
      <ReportField label={t('analysis.field_issue')}>{finding.issue}</ReportField>
      <ReportField label={t('analysis.field_suggestion')}>{finding.suggestion}</ReportField>
    </div>
  );
}

export function FindingsSection({ kind, findings }: { kind: FindingsKind; findings: FindingList }) {
  const { t } = useTranslation();
  const texts = kSectionTexts[kind];
  return (
    <section className={`analysis-findings analysis-findings-${kind}`}>
      <h2 className="section-heading">{t(texts.heading, { count: String(findings.confirmed.length) })}</h2>
      <div className="analysis-finding-list">
        {findings.confirmed.length === 0 ? (
          <div className="analysis-finding-empty card">{t(texts.empty)}</div>
        ) : (
          findings.confirmed.map((finding, index) => <FindingCard key={index} finding={finding} kind={kind} />)
        )}
      </div>
      <PossibleFindingsBox items={findings.possible} />
    </section>
  );
}
