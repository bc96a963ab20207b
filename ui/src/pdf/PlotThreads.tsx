// The plot: its notes, then one box per thread with its badge; a box moves
// whole to the next page rather than split (unless it could fill a page itself). An open thread prints no resolved part.
import { Text, View } from '@react-pdf/renderer';
import type { PlotThreadAnalysis } from '../report/reportSections';
import { isOpenThread } from '../report/reportValues';
import { keepsWhole } from './keepsWhole';
import { UnlabelledRow } from './PdfBuildingBlocks';
import type { PdfLabelSet } from './pdfLabelSet';
import { pdfStyles } from './pdfStyles';
import { threadMetaLine } from './reportTexts';

export function PlotThreads({ plot, strings }: { plot: PlotThreadAnalysis; strings: PdfLabelSet }) {
  return (
    <>
      {plot.notes !== '' && <UnlabelledRow value={plot.notes} />}
      {plot.threads.map((thread, index) => {
        const open = isOpenThread(thread);
        return (
          <View key={index} style={pdfStyles.thread} wrap={!keepsWhole([thread.name, thread.introduced, thread.resolved, thread.notes])}>
            <View style={pdfStyles.threadHeader}>
              <Text style={pdfStyles.threadName}>{thread.name}</Text>
              <Text style={open ? pdfStyles.badgeOpen : pdfStyles.badgeResolved}>
                {open ? strings.badgeOpen : strings.badgeResolved}
              </Text>
            </View>
            <Text style={pdfStyles.threadMeta}>{threadMetaLine(thread, strings)}</Text>
            {thread.notes !== '' && <Text style={pdfStyles.threadNotes}>{thread.notes}</Text>}
          </View>
        );
      })}
    </>
  );
}
