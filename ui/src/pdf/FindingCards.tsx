// The cards of a findings section (its confirmed findings only: the possible
// ones stay on screen), or the box saying none were found. A finding card
// moves and splits as every card does (PdfCard.tsx).
import { Text } from '@react-pdf/renderer';
import type { Finding } from '../report/reportSections';
import { FieldRow, PdfHeading, QuoteBlock, textInBox } from './PdfBuildingBlocks';
import { PdfCard } from './PdfCard';
import type { PdfLabelSet } from './pdfLabelSet';
import { kCardBottom, pdfStyles } from './pdfStyles';

/** The single box of a findings section without confirmed findings. */
export function NoneFound({ strings }: { strings: PdfLabelSet }) {
  return (
    <Text style={[pdfStyles.emptyStateWrap, pdfStyles.emptyState, textInBox(pdfStyles.emptyStateWrap)]}>{strings.noneFound}</Text>
  );
}

interface FindingCardProps {
  finding: Finding;
  strings: PdfLabelSet;
  namesScene: boolean;
  splits: boolean;
}

/** One confirmed finding; dead weight findings name a scene where the others quote a passage. */
export function FindingCard({ finding, strings, namesScene, splits }: FindingCardProps) {
  return (
    <PdfCard style={pdfStyles.charCard} name={<PdfHeading text={finding.chapter} />} splits={splits}>
      {namesScene ? <FieldRow label={strings.fieldScene} value={finding.scene} /> : <QuoteBlock text={finding.quote} />}
      <FieldRow label={strings.fieldIssue} value={finding.issue} />
      <FieldRow label={strings.fieldSuggestion} value={finding.suggestion} end={kCardBottom} />
    </PdfCard>
  );
}
