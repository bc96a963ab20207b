// The timeline and structure: structure and pacing always, notes and
// potential gaps when there are any.
import { Text, View } from '@react-pdf/renderer';
import type { TimelineAnalysis } from '../report/reportSections';
import { keepsWhole } from './keepsWhole';
import { FieldRow } from './PdfBuildingBlocks';
import type { PdfLabelSet } from './pdfLabelSet';
import { pdfStyles } from './pdfStyles';

export function TimelineBlock({ timeline, strings }: { timeline: TimelineAnalysis; strings: PdfLabelSet }) {
  return (
    <>
      <FieldRow label={strings.fieldStructure} value={timeline.structure} />
      <FieldRow label={strings.fieldPacing} value={timeline.pacing} />
      {timeline.notes !== '' && <FieldRow label={strings.fieldNotes} value={timeline.notes} />}
      {timeline.potential_gaps.length > 0 && (
        <FieldRow label={strings.fieldGaps}>
          {timeline.potential_gaps.map((gap, index) => (
            <View key={index} style={pdfStyles.gapItemWrap} wrap={!keepsWhole([gap])}>
              <Text style={pdfStyles.gapItem}>{gap}</Text>
            </View>
          ))}
        </FieldRow>
      )}
    </>
  );
}
