// The card of one speaking character: the voice, its consistency, sample
// lines. A card may run on to the next page.
import { Text, View } from '@react-pdf/renderer';
import type { DialogueVoice } from '../report/reportSections';
import { FieldRow, FieldRowOfBoxes, QuoteBlock } from './PdfBuildingBlocks';
import type { PdfLabelSet } from './pdfLabelSet';
import { kCardBottom, kOpenBottom, pdfStyles } from './pdfStyles';

export function VoiceCard({ voice, strings }: { voice: DialogueVoice; strings: PdfLabelSet }) {
  const hasConsistency = voice.consistency_notes !== '';
  const hasSamples = voice.sample_quotes.length > 0;
  return (
    <View style={[pdfStyles.charCard, kOpenBottom]}>
      <Text style={pdfStyles.charName}>{voice.character}</Text>
      <FieldRow label={strings.fieldVoice} value={voice.voice_description} end={hasConsistency || hasSamples ? null : kCardBottom} />
      {hasConsistency && (
        <FieldRow label={strings.fieldConsistency} value={voice.consistency_notes} end={hasSamples ? null : kCardBottom} />
      )}
      {hasSamples && <FieldRowOfBoxes label={strings.fieldSamples} texts={voice.sample_quotes} Box={QuoteBlock} end={kCardBottom} />}
    </View>
  );
}
