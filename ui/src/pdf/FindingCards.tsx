// The cards of a findings section (its confirmed findings only: the possible
// ones stay on screen), or the box saying none were found. A finding card
// may run on to the next page.
import { Text, View } from '@react-pdf/renderer';
import type { Finding } from '../report/reportSections';
import { FieldRow, PdfHeading, QuoteBlock, textInBox } from './PdfBuildingBlocks';
import type { PdfLabelSet } from './pdfLabelSet';
import { kCardBottom, kOpenBottom, pdfStyles } from './pdfStyles';

/** The single box of a findings section without confirmed findings. */
export function NoneFound({ strings }: { strings: PdfLabelSet }) {
  return (
    <Text style={[pdfStyles.emptyStateWrap, pdfStyles.emptyState, textInBox(pdfStyles.emptyStateWrap)]}>{strings.noneFound}</Text>
  );
}

/** One confirmed finding; dead weight findings name a scene where the others quote a passage. */
export function FindingCard({ finding, strings, namesScene }: { finding: Finding; strings: PdfLabelSet; namesScene: boolean }) {
  return (
    <View style={[pdfStyles.charCard, kOpenBottom]}>
      <PdfHeading text={finding.chapter} />
      {namesScene ? <FieldRow label={strings.fieldScene} value={finding.scene} /> : <QuoteBlock text={finding.quote} />}
      <FieldRow label={strings.fieldIssue} value={finding.issue} />
      <FieldRow label={strings.fieldSuggestion} value={finding.suggestion} end={kCardBottom} />
    </View>
  );
}
