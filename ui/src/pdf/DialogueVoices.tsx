// One card per speaking character: the voice, its consistency, sample lines.
import { Text, View } from '@react-pdf/renderer';
import type { DialogueVoice } from '../report/reportSections';
import { FieldRow, QuoteBlock } from './PdfBuildingBlocks';
import type { PdfLabelSet } from './pdfLabelSet';
import { pdfStyles } from './pdfStyles';

export function DialogueVoices({ voices, strings }: { voices: DialogueVoice[]; strings: PdfLabelSet }) {
  return voices.map((voice, index) => {
    const hasConsistency = voice.consistency_notes !== '';
    const hasSamples = voice.sample_quotes.length > 0;
    return (
      <View key={index} style={pdfStyles.charCard}>
        <Text style={pdfStyles.charName}>{voice.character}</Text>
        <FieldRow label={strings.fieldVoice} value={voice.voice_description} lastInCard={!hasConsistency && !hasSamples} />
        {hasConsistency && (
          <FieldRow label={strings.fieldConsistency} value={voice.consistency_notes} lastInCard={!hasSamples} />
        )}
        {hasSamples && (
          <FieldRow label={strings.fieldSamples} lastInCard>
            {voice.sample_quotes.map((quote, quoteIndex) => (
              <QuoteBlock key={quoteIndex} quote={quote} />
            ))}
          </FieldRow>
        )}
      </View>
    );
  });
}
