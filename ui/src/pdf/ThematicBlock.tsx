// The card of one theme of the thematic analysis. A card may run on to the
// next page.
import { Text, View } from '@react-pdf/renderer';
import type { ThemeEntry } from '../report/reportSections';
import { closing, FieldRow } from './PdfBuildingBlocks';
import type { PdfLabelSet } from './pdfLabelSet';
import { kCardBottom, kOpenBottom, pdfStyles } from './pdfStyles';
import { presenceLabel } from './reportTexts';

export function ThemeCard({ theme, strings }: { theme: ThemeEntry; strings: PdfLabelSet }) {
  const hasChapters = theme.key_chapters.length > 0;
  const hasGaps = theme.gaps !== '';
  const meta = closing(pdfStyles.charMeta.marginBottom, hasChapters || hasGaps ? null : kCardBottom);
  return (
    <View style={[pdfStyles.charCard, kOpenBottom]}>
      <Text style={pdfStyles.charName}>{theme.name}</Text>
      <Text style={[pdfStyles.charMeta, meta.margin]} minPresenceAhead={meta.minPresenceAhead}>
        {presenceLabel(theme.presence, strings)}
      </Text>
      {hasChapters && (
        <FieldRow label={strings.fieldKeyChapters} value={theme.key_chapters.join(', ')} end={hasGaps ? null : kCardBottom} />
      )}
      {hasGaps && <FieldRow label={strings.fieldGaps} value={theme.gaps} end={kCardBottom} />}
    </View>
  );
}
