// The thematic analysis: its coherence notes, then one card per theme.
import { Text, View } from '@react-pdf/renderer';
import type { ThematicAnalysis } from '../report/reportSections';
import { FieldRow, UnlabelledRow } from './PdfBuildingBlocks';
import type { PdfLabelSet } from './pdfLabelSet';
import { kCardEnd, pdfStyles } from './pdfStyles';
import { presenceLabel } from './reportTexts';

export function ThematicBlock({ thematic, strings }: { thematic: ThematicAnalysis; strings: PdfLabelSet }) {
  return (
    <>
      {thematic.coherence_notes !== '' && <UnlabelledRow value={thematic.coherence_notes} />}
      {thematic.themes.map((theme, index) => {
        const hasChapters = theme.key_chapters.length > 0;
        const hasGaps = theme.gaps !== '';
        return (
          <View key={index} style={pdfStyles.charCard}>
            <Text style={pdfStyles.charName}>{theme.name}</Text>
            <Text style={pdfStyles.charMeta} minPresenceAhead={!hasChapters && !hasGaps ? kCardEnd : 0}>
              {presenceLabel(theme.presence, strings)}
            </Text>
            {hasChapters && (
              <FieldRow label={strings.fieldKeyChapters} value={theme.key_chapters.join(', ')} lastInCard={!hasGaps} />
            )}
            {hasGaps && <FieldRow label={strings.fieldGaps} value={theme.gaps} lastInCard />}
          </View>
        );
      })}
    </>
  );
}
