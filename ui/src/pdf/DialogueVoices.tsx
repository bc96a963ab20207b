// The card of one speaking character: the voice, its consistency, sample
// lines. It moves and splits as every card does (PdfCard.tsx).
import { Text } from '@react-pdf/renderer';
import type { DialogueVoice } from '../report/reportSections';
import { FieldRow, FieldRowOfBoxes, QuoteBlock } from './PdfBuildingBlocks';
import { PdfCard } from './PdfCard';
import type { PdfLabelSet } from './pdfLabelSet';
import { kCardBottom, pdfStyles } from './pdfStyles';

export function VoiceCard({ voice, strings, splits }: { voice: DialogueVoice; strings: PdfLabelSet; splits: boolean }) {
  const hasConsistency = voice.consistency_notes !== '';
  const hasSamples = voice.sample_quotes.length > 0;
  return (
    <PdfCard style={pdfStyles.charCard} name={<Text style={pdfStyles.charName}>{voice.character}</Text>} splits={splits}>
      <FieldRow label={strings.fieldVoice} value={voice.voice_description} end={hasConsistency || hasSamples ? null : kCardBottom} />
      {hasConsistency && (
        <FieldRow label={strings.fieldConsistency} value={voice.consistency_notes} end={hasSamples ? null : kCardBottom} />
      )}
      {hasSamples && <FieldRowOfBoxes label={strings.fieldSamples} texts={voice.sample_quotes} Box={QuoteBlock} end={kCardBottom} />}
    </PdfCard>
  );
}
