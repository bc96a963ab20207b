// A findings section: its confirmed findings only (the possible ones stay on
// screen), or a single box saying none were found.
import { Text, View } from '@react-pdf/renderer';
import type { FindingList } from '../report/reportSections';
import { FieldRow, PdfHeading, QuoteBlock } from './PdfBuildingBlocks';
import type { PdfLabelSet } from './pdfLabelSet';
import { pdfStyles } from './pdfStyles';

interface FindingCardsProps {
  findings: FindingList;
  strings: PdfLabelSet;
  /** Dead weight findings name a scene where the others quote a passage. */
  namesScene?: boolean;
}

export function FindingCards({ findings, strings, namesScene = false }: FindingCardsProps) {
  if (findings.confirmed.length === 0) {
    return (
      <View style={pdfStyles.emptyStateWrap}>
        <Text style={pdfStyles.emptyState}>{strings.noneFound}</Text>
      </View>
    );
  }
  return findings.confirmed.map((finding, index) => (
    <View key={index} style={pdfStyles.charCard}>
      <PdfHeading text={finding.chapter} />
      {namesScene ? <FieldRow label={strings.fieldScene} value={finding.scene} /> : <QuoteBlock quote={finding.quote} />}
      <FieldRow label={strings.fieldIssue} value={finding.issue} />
      <FieldRow label={strings.fieldSuggestion} value={finding.suggestion} lastInCard />
    </View>
  ));
}
