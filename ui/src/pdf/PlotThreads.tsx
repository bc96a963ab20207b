// The plot: its notes, then one box per thread with its badge; a box never
// splits across pages. An open thread prints no resolved part.
import { Text, View } from '@react-pdf/renderer';
import type { PlotThreadAnalysis } from '../report/reportSections';
import { isOpenThread } from '../report/reportValues';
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
          <View key={index} style={pdfStyles.thread} wrap={false}>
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
