// The box of one plot thread with its badge. It moves and splits as every
// card does (PdfCard.tsx). An open thread prints no resolved part.
import { Text, View } from '@react-pdf/renderer';
import type { PlotThread } from '../report/reportSections';
import { isOpenThread } from '../report/reportValues';
import { closing } from './PdfBuildingBlocks';
import { PdfCard } from './PdfCard';
import type { PdfLabelSet } from './pdfLabelSet';
import { kThreadBottom, pdfStyles } from './pdfStyles';
import { threadMetaLine } from './reportTexts';
import { unspacedHangul } from './unspacedHangul';

export function ThreadBox({ thread, strings, splits }: { thread: PlotThread; strings: PdfLabelSet; splits: boolean }) {
  const open = isOpenThread(thread);
  const hasNotes = thread.notes !== '';
  const meta = closing(pdfStyles.threadMeta.marginBottom, hasNotes ? null : kThreadBottom);
  const notes = closing(0, kThreadBottom);
  const header = (
    <View style={pdfStyles.threadHeader}>
      <Text style={pdfStyles.threadName}>{thread.name}</Text>
      <Text style={open ? pdfStyles.badgeOpen : pdfStyles.badgeResolved}>{unspacedHangul(open ? strings.badgeOpen : strings.badgeResolved)}</Text>
    </View>
  );
  return (
    <PdfCard style={pdfStyles.thread} name={header} splits={splits}>
      <Text style={[pdfStyles.threadMeta, meta.margin]} minPresenceAhead={meta.minPresenceAhead}>
        {threadMetaLine(thread, strings)}
      </Text>
      {hasNotes && (
        <Text style={[pdfStyles.threadNotes, notes.margin]} minPresenceAhead={notes.minPresenceAhead}>
          {thread.notes}
        </Text>
      )}
    </PdfCard>
  );
}
