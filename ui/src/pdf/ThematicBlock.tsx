// The card of one theme of the thematic analysis. It moves and splits as
// every card does (PdfCard.tsx).
import { Text } from '@react-pdf/renderer';
import type { ThemeEntry } from '../report/reportSections';
import { closing, FieldRow } from './PdfBuildingBlocks';
import { PdfCard } from './PdfCard';
import type { PdfLabelSet } from './pdfLabelSet';
import { kCardBottom, pdfStyles } from './pdfStyles';
import { presenceLabel } from './reportTexts';

export function ThemeCard({ theme, strings, splits }: { theme: ThemeEntry; strings: PdfLabelSet; splits: boolean }) {
  const hasChapters = theme.key_chapters.length > 0;
  const hasGaps = theme.gaps !== '';
  const meta = closing(pdfStyles.charMeta.marginBottom, hasChapters || hasGaps ? null : kCardBottom);
  return (
    <PdfCard style={pdfStyles.charCard} name={<Text style={pdfStyles.charName}>{theme.name}</Text>} splits={splits}>
      <Text style={[pdfStyles.charMeta, meta.margin]} minPresenceAhead={meta.minPresenceAhead}>
        {presenceLabel(theme.presence, strings)}
      </Text>
      {hasChapters && (
        <FieldRow label={strings.fieldKeyChapters} value={theme.key_chapters.join(', ')} end={hasGaps ? null : kCardBottom} />
      )}
      {hasGaps && <FieldRow label={strings.fieldGaps} value={theme.gaps} end={kCardBottom} />}
    </PdfCard>
  );
}
