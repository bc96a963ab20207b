// The printable report of one stored analysis: an A4 document laid out from
// the manuscript, the report sections and a label set in the manuscript's
// language. Which blocks print depends on the analysis type; every block after
// the summary starts a new page, and the footer repeats on every page.
import { Document, Page, Text } from '@react-pdf/renderer';
import type { Manuscript } from '../bridge/types';
import type { ReportSections } from '../report/reportSections';
import { reportKind } from '../report/reportValues';
import { CharacterCards } from './CharacterCards';
import { DialogueVoices } from './DialogueVoices';
import { FindingCards } from './FindingCards';
import { PacingMap } from './PacingMap';
import { PdfSection } from './PdfBuildingBlocks';
import { PdfFooter } from './PdfFooter';
import { PdfHeader } from './PdfHeader';
import type { PdfLabelSet } from './pdfLabelSet';
import { pdfStyles } from './pdfStyles';
import { PlotThreads } from './PlotThreads';
import { dateText, documentTitle, headerAppLine, headerMetaLine, reportLocale } from './reportTexts';
import { ThematicBlock } from './ThematicBlock';
import { TimelineBlock } from './TimelineBlock';

export interface PdfReportProps extends ReportSections {
  manuscript: Manuscript;
  /** The stored analysis's time; null prints today's date. */
  generatedAt: string | null;
  analysisType: string;
  analysisTypeLabel: string;
  strings: PdfLabelSet;
}

export function PdfReport(props: PdfReportProps) {
  const { manuscript, strings, analysisTypeLabel } = props;
  const kind = reportKind(props.analysisType);
  const deep = kind === 'deep';
  const structural = kind === 'structural';
  const locale = reportLocale(manuscript.language_code);
  const date = dateText(props.generatedAt, locale, new Date());
  const plot = props.plot !== null && (props.plot.threads.length > 0 || props.plot.notes !== '') ? props.plot : null;

  return (
    <Document title={documentTitle(manuscript.title, analysisTypeLabel)} author="Pelmora" subject={analysisTypeLabel}>
      <Page size="A4" style={pdfStyles.page}>
        <PdfHeader
          appLine={headerAppLine(strings, analysisTypeLabel)}
          title={manuscript.title}
          metaLine={headerMetaLine(manuscript, strings, locale, date)}
        />
        {props.overall !== '' && (
          <PdfSection label={strings.sectionOverall} newPage={false}>
            <Text style={pdfStyles.overallText}>{props.overall}</Text>
          </PdfSection>
        )}
        {props.chars.length > 0 && (
          <PdfSection label={`${strings.sectionCharacters}${props.chars.length}`} newPage>
            <CharacterCards chars={props.chars} strings={strings} />
          </PdfSection>
        )}
        {props.timeline !== null && (
          <PdfSection label={strings.sectionTimeline} newPage>
            <TimelineBlock timeline={props.timeline} strings={strings} />
          </PdfSection>
        )}
        {plot !== null && (
          <PdfSection label={strings.sectionPlot} newPage>
            <PlotThreads plot={plot} strings={strings} />
          </PdfSection>
        )}
        {deep && (
          <PdfSection label={strings.sectionContinuity} newPage>
            <FindingCards findings={props.continuityErrors} strings={strings} />
          </PdfSection>
        )}
        {(deep || structural) && props.dialogueVoices.length > 0 && (
          <PdfSection label={strings.sectionDialogue} newPage>
            <DialogueVoices voices={props.dialogueVoices} strings={strings} />
          </PdfSection>
        )}
        {deep && (
          <PdfSection label={strings.sectionShowTell} newPage>
            <FindingCards findings={props.showTellInstances} strings={strings} />
          </PdfSection>
        )}
        {deep && (
          <PdfSection label={strings.sectionOnTheNose} newPage>
            <FindingCards findings={props.onTheNoseItems} strings={strings} />
          </PdfSection>
        )}
        {structural && props.pacingMap.length > 0 && (
          <PdfSection label={strings.sectionPacing} newPage>
            <PacingMap entries={props.pacingMap} strings={strings} />
          </PdfSection>
        )}
        {structural && props.thematicAnalysis !== null && (
          <PdfSection label={strings.sectionThematic} newPage>
            <ThematicBlock thematic={props.thematicAnalysis} strings={strings} />
          </PdfSection>
        )}
        {structural && (
          <PdfSection label={strings.sectionDeadWeight} newPage>
            <FindingCards findings={props.deadWeightScenes} strings={strings} namesScene />
          </PdfSection>
        )}
        {structural && (
          <PdfSection label={strings.sectionPovBreaks} newPage>
            <FindingCards findings={props.povBreaks} strings={strings} />
          </PdfSection>
        )}
        <PdfFooter manuscriptTitle={manuscript.title} />
      </Page>
    </Document>
  );
}
