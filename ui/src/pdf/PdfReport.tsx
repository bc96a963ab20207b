// The printable report of one stored analysis: A4 pages laid out from the
// manuscript, the report sections and a label set in the manuscript's
// language. Which sections print depends on the analysis type. The report is
// a list of flows: the first page's header and summary, then each section on
// pages of its own; a flow is a head (the header, a section's label and
// notes) and blocks (cards, paragraphs, or a section's whole content), which
// the writer lays out a batch at a time (pdfWriter.ts).
import { Text } from '@react-pdf/renderer';
import type { ReactNode } from 'react';
import type { Manuscript } from '../bridge/types';
import type { FindingList, ReportSections } from '../report/reportSections';
import { reportKind } from '../report/reportValues';
import { CharacterCard } from './CharacterCards';
import { VoiceCard } from './DialogueVoices';
import { FindingCard, NoneFound } from './FindingCards';
import { PacingMap } from './PacingMap';
import { PdfHeading, UnlabelledRow } from './PdfBuildingBlocks';
import { PdfHeader } from './PdfHeader';
import type { PdfLabelSet } from './pdfLabelSet';
import { kCardBottom, kRoom, kThreadBottom, pdfStyles } from './pdfStyles';
import { ThreadBox } from './PlotThreads';
import { dateText, documentTitle, headerAppLine, headerMetaLine, reportLocale, textPieces } from './reportTexts';
import { ThemeCard } from './ThematicBlock';
import { TimelineBlock } from './TimelineBlock';

export interface PdfReportProps extends ReportSections {
  manuscript: Manuscript;
  /** The stored analysis's time; null prints today's date. */
  generatedAt: string | null;
  analysisType: string;
  analysisTypeLabel: string;
  strings: PdfLabelSet;
}

export interface ReportBlock {
  node: ReactNode;
  /** The characters of text it prints, for sizing batches. */
  size: number;
  /** A block that may split: how much of it must fit for it to start on a page (0 for any other block). */
  room?: number;
  /**
   * For a card kept whole on one page: the same card laid out across pages,
   * and its room, which the writer takes when the card is taller than a page.
   */
  tooTall?: { node: ReactNode; room: number };
}

export interface ReportFlow {
  /** Opens the flow's first page. */
  head: ReactNode;
  blocks: ReportBlock[];
  /** Blocks that are cards: the gap between them. */
  cards?: { gap: number };
}

/** The document's information entries. */
export function reportInfo({ manuscript, analysisTypeLabel }: PdfReportProps) {
  return { title: documentTitle(manuscript.title, analysisTypeLabel), author: 'Pelmora', subject: analysisTypeLabel };
}

// The summary runs as pieces of whole paragraphs, so that a long one is laid
// out a batch at a time like any other flow.
const kSummaryPieceCharacters = 4000;

const textSize = (texts: readonly string[]) => texts.reduce((size, text) => size + text.length, 0);

/**
 * A card (PdfCard.tsx) as a block: kept whole, and laid out across pages
 * instead when it turns out taller than a page. `card` draws it either way;
 * `texts` are what it prints.
 */
function cardBlock(card: (splits: boolean) => ReactNode, texts: readonly string[]): ReportBlock {
  return { node: card(false), size: textSize(texts), tooTall: { node: card(true), room: kRoom.card } };
}

function section(label: string, blocks: ReportBlock[], cards?: ReportFlow['cards'], notes = ''): ReportFlow {
  return {
    head: (
      <>
        <PdfHeading text={label} />
        {notes !== '' && <UnlabelledRow value={notes} />}
      </>
    ),
    blocks,
    cards,
  };
}

function findingsSection(label: string, findings: FindingList, strings: PdfLabelSet, namesScene = false): ReportFlow {
  if (findings.confirmed.length === 0) return section(label, [{ node: <NoneFound strings={strings} />, size: 0 }]);
  const cards = findings.confirmed.map((finding) =>
    cardBlock(
      (splits) => <FindingCard finding={finding} strings={strings} namesScene={namesScene} splits={splits} />,
      [finding.chapter, namesScene ? finding.scene : finding.quote, finding.issue, finding.suggestion],
    ),
  );
  return section(label, cards, { gap: kCardBottom.gap });
}

export function reportFlows(props: PdfReportProps): ReportFlow[] {
  const { manuscript, strings, analysisTypeLabel } = props;
  const kind = reportKind(props.analysisType);
  const deep = kind === 'deep';
  const structural = kind === 'structural';
  const locale = reportLocale(manuscript.language_code);
  const date = dateText(props.generatedAt, locale, new Date());
  const plot = props.plot !== null && (props.plot.threads.length > 0 || props.plot.notes !== '') ? props.plot : null;
  const hasSummary = props.overall !== '';

  const flows: ReportFlow[] = [
    {
      head: (
        <>
          <PdfHeader
            appLine={headerAppLine(strings, analysisTypeLabel)}
            title={manuscript.title}
            metaLine={headerMetaLine(manuscript, strings, locale, date)}
          />
          {hasSummary && <PdfHeading text={strings.sectionOverall} />}
        </>
      ),
      blocks: hasSummary
        ? textPieces(props.overall, kSummaryPieceCharacters).map((piece) => ({
            node: <Text style={pdfStyles.overallText}>{piece}</Text>,
            size: piece.length,
          }))
        : [],
    },
  ];
  if (props.chars.length > 0) {
    const cards = props.chars.map((character) =>
      cardBlock(
        (splits) => <CharacterCard character={character} strings={strings} splits={splits} />,
        [character.name, character.arc_summary, character.consistency_notes, ...character.key_relationships],
      ),
    );
    flows.push(section(`${strings.sectionCharacters}${props.chars.length}`, cards, { gap: kCardBottom.gap }));
  }
  const timeline = props.timeline;
  if (timeline !== null) {
    const size = textSize([timeline.structure, timeline.pacing, timeline.notes, ...timeline.potential_gaps]);
    flows.push(section(strings.sectionTimeline, [{ node: <TimelineBlock timeline={timeline} strings={strings} />, size }]));
  }
  if (plot !== null) {
    const threads = plot.threads.map((thread) =>
      cardBlock(
        (splits) => <ThreadBox thread={thread} strings={strings} splits={splits} />,
        [thread.name, thread.introduced, thread.resolved, thread.notes],
      ),
    );
    flows.push(section(strings.sectionPlot, threads, { gap: kThreadBottom.gap }, plot.notes));
  }
  if (deep) flows.push(findingsSection(strings.sectionContinuity, props.continuityErrors, strings));
  if ((deep || structural) && props.dialogueVoices.length > 0) {
    const voices = props.dialogueVoices.map((voice) =>
      cardBlock(
        (splits) => <VoiceCard voice={voice} strings={strings} splits={splits} />,
        [voice.character, voice.voice_description, voice.consistency_notes, ...voice.sample_quotes],
      ),
    );
    flows.push(section(strings.sectionDialogue, voices, { gap: kCardBottom.gap }));
  }
  if (deep) flows.push(findingsSection(strings.sectionShowTell, props.showTellInstances, strings));
  if (deep) flows.push(findingsSection(strings.sectionOnTheNose, props.onTheNoseItems, strings));
  if (structural && props.pacingMap.length > 0) {
    const size = textSize(props.pacingMap.flatMap((entry) => [entry.chapter, entry.notes]));
    const table = { node: <PacingMap entries={props.pacingMap} strings={strings} />, size, room: kRoom.table };
    flows.push(section(strings.sectionPacing, [table]));
  }
  const thematic = props.thematicAnalysis;
  if (structural && thematic !== null) {
    const themes = thematic.themes.map((theme) =>
      cardBlock((splits) => <ThemeCard theme={theme} strings={strings} splits={splits} />, [theme.name, theme.gaps, ...theme.key_chapters]),
    );
    flows.push(section(strings.sectionThematic, themes, { gap: kCardBottom.gap }, thematic.coherence_notes));
  }
  if (structural) flows.push(findingsSection(strings.sectionDeadWeight, props.deadWeightScenes, strings, true));
  if (structural) flows.push(findingsSection(strings.sectionPovBreaks, props.povBreaks, strings));
  return flows;
}
