// The timeline and structure: structure and pacing always, notes and
// potential gaps when there are any.
import type { TimelineAnalysis } from '../report/reportSections';
import { FieldRow, FieldRowOfBoxes, GapBox } from './PdfBuildingBlocks';
import type { PdfLabelSet } from './pdfLabelSet';

export function TimelineBlock({ timeline, strings }: { timeline: TimelineAnalysis; strings: PdfLabelSet }) {
  return (
    <>
      <FieldRow label={strings.fieldStructure} value={timeline.structure} />
      <FieldRow label={strings.fieldPacing} value={timeline.pacing} />
      {timeline.notes !== '' && <FieldRow label={strings.fieldNotes} value={timeline.notes} />}
      {timeline.potential_gaps.length > 0 && <FieldRowOfBoxes label={strings.fieldGaps} texts={timeline.potential_gaps} Box={GapBox} />}
    </>
  );
}
