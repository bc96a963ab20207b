// One analysed character: scenes, first and last appearance, the arc, and
// when expanded the consistency notes and key relationships.
import { memo } from 'react';
import { useTranslation } from 'react-i18next';
import type { CharacterAnalysis } from '../../report/reportSections';
import { ExpandableReportCard } from './ExpandableReportCard';
import { ReportField } from './ReportField';

export const ReportCharacterCard = memo(function ReportCharacterCard({ char }: { char: CharacterAnalysis }) {
  const { t } = useTranslation();
  const scenes = t('analysis.scene_count', { count: char.scene_count });
  const hasDetail = char.consistency_notes !== '' || char.key_relationships.length > 0;
  return (
    <ExpandableReportCard
      name={char.name}
      meta={`${scenes} · ${char.first_appearance} → ${char.last_appearance}`}
      summary={char.arc_summary}
      detail={
        hasDetail ? (
          <>
            {char.consistency_notes !== '' && (
              <ReportField label={t('analysis.field_consistency')}>{char.consistency_notes}</ReportField>
            )}
            {char.key_relationships.length > 0 && (
              <div className="analysis-char-rels">
                {char.key_relationships.map((relationship, index) => (
                  <span key={index} className="analysis-rel-tag">
                    {relationship}
                  </span>
                ))}
              </div>
            )}
          </>
        ) : null
      }
    />
  );
});
