// The pacing map: one row per chapter with its tension marker, its flag and
// notes, and its tension word, rows divided by rules.
import { Text, View } from '@react-pdf/renderer';
import { Fragment } from 'react';
import type { PacingEntry } from '../report/reportSections';
import { tensionLevel } from '../report/reportValues';
import { keepsWhole } from './keepsWhole';
import type { PdfLabelSet } from './pdfLabelSet';
import { kTableEnd, pdfStyles } from './pdfStyles';
import { pacingChapterLine } from './reportTexts';
import { unspacedHangul } from './unspacedHangul';

const kTension = {
  high: { dot: pdfStyles.pacingDotHigh, word: pdfStyles.pacingTensionHigh, label: 'tensionHigh' },
  medium: { dot: pdfStyles.pacingDotMedium, word: pdfStyles.pacingTensionMedium, label: 'tensionMedium' },
  low: { dot: pdfStyles.pacingDotLow, word: pdfStyles.pacingTensionLow, label: 'tensionLow' },
} as const;

export function PacingMap({ entries, strings }: { entries: PacingEntry[]; strings: PdfLabelSet }) {
  return (
    <View style={pdfStyles.pacingTable}>
      {entries.map((entry, index) => {
        const tension = kTension[tensionLevel(entry.tension)];
        return (
          <Fragment key={index}>
            {index > 0 && <View style={pdfStyles.pacingDivider} />}
            <View
              style={pdfStyles.pacingRow}
              wrap={!keepsWhole([entry.chapter, entry.flag, entry.notes])}
              minPresenceAhead={index === entries.length - 1 ? kTableEnd : 0}
            >
              <View style={tension.dot} />
              <View style={pdfStyles.pacingCenter}>
                <Text style={pdfStyles.pacingChapter}>{pacingChapterLine(entry, strings)}</Text>
                {entry.notes !== '' && <Text style={pdfStyles.pacingNotes}>{entry.notes}</Text>}
              </View>
              <Text style={tension.word}>{unspacedHangul(strings[tension.label])}</Text>
            </View>
          </Fragment>
        );
      })}
    </View>
  );
}
