// Sections whose blocks are pushed down until the page breaks inside them, and on:
// wherever the page ends, what each page shows of a block holds some of its
// text. Never a page blank but for the footer, and never a box's frame with
// nothing in it (a card's top edge at the bottom of a page, its bottom edge
// at the top of the next).
import { Text, View } from '@react-pdf/renderer';
import { describe, expect, it } from 'vitest';
import type { ReportSections } from '../report/reportSections';
import { pickPdfLabels } from './pdfLabels';
import { reportFlows, type ReportFlow } from './PdfReport';
import { registerPdfFonts } from './pdfFonts';
import { pdfStyles } from './pdfStyles';
import { PdfFile, type LaidOutNode as WrittenNode } from './pdfWriter';
import { readPdf } from '../../test/readPdf';

const strings = pickPdfLabels('en');
// Offsets of the block from the top of the text area, in points.
const kLowest = 20;
const kHighest = 700;
// Past the first offset that spills, how far on the block is pushed, and in
// what steps: past every frame's end and the room a card asks for ahead.
const kPastSpill = 130;
const kStep = 3;

const sentence = 'The harbour master keeps his own ledger of the boats, and the ledger does not agree with the log.';

// What the PDF layer laid out, as the writer hands it over.
interface LaidOutNode {
  type: string;
  box?: { borderTopWidth?: number; borderBottomWidth?: number; borderLeftWidth?: number };
  style?: { backgroundColor?: string; width?: number; height?: number };
  lines?: unknown[];
  children?: LaidOutNode[];
}

const hasText = (node: LaidOutNode): boolean =>
  (node.type === 'TEXT' && (node.lines?.length ?? 0) > 0) || (node.children ?? []).some(hasText);

// The pacing map's markers and rules are boxes of their own size with nothing in them.
const kMarks = [pdfStyles.pacingDotHigh, pdfStyles.pacingDivider];
const isMark = (node: LaidOutNode) =>
  kMarks.some((mark) => node.style?.height === mark.height && node.style?.width === ('width' in mark ? mark.width : undefined));

const isFramed = (node: LaidOutNode) =>
  !isMark(node) &&
  ((node.box?.borderTopWidth ?? 0) > 0 || (node.box?.borderBottomWidth ?? 0) > 0 ||
    (node.box?.borderLeftWidth ?? 0) > 0 || node.style?.backgroundColor !== undefined);

// Framed boxes without a line of text in them, by page.
function emptyFrames(pages: LaidOutNode[]): number[] {
  const found: number[] = [];
  const visit = (node: LaidOutNode, page: number) => {
    if (node.type === 'VIEW' && isFramed(node) && !hasText(node)) found.push(page);
    for (const child of node.children ?? []) visit(child, page);
  };
  pages.forEach((page, index) => visit(page, index + 1));
  return found;
}

interface Rendered {
  /** The text of each page above its footer, without white space. */
  bodies: string[];
  emptyFrames: number[];
}

async function render(offset: number, flow: ReportFlow): Promise<Rendered> {
  // One turn of the event loop per render: a case renders and reads back
  // dozens of PDFs, with poppler's tools run synchronously, and a worker
  // whose loop does not turn for 60 s is taken by vitest for a stuck one.
  await new Promise((resolve) => setImmediate(resolve));
  const pushedDown = {
    ...flow,
    head: (
      <>
        {flow.head}
        <View style={{ height: offset }} wrap={false}>
          <Text style={pdfStyles.fieldValue}>Above</Text>
        </View>
      </>
    ),
  };
  // Laid out as the export lays it out, a batch at a time; the footer, drawn
  // last, is left out of what a page shows.
  registerPdfFonts();
  const file = new PdfFile({ title: 'Ledger', author: 'Pelmora', subject: 'Analysis' }, 'en');
  const pages: WrittenNode[] = [];
  await file.writeFlow(pushedDown, (batch) => pages.push(...batch));
  await file.writeFooters('Ledger');
  const pdf = readPdf(await file.finish());
  try {
    const bodies = pdf.pages.map((page) => page.replace(/\s+/g, '').replace(/Pelmora·Ledger\d+\/\d+$/, ''));
    return { bodies, emptyFrames: emptyFrames(pages as LaidOutNode[]) };
  } finally {
    pdf.close();
  }
}

// The first offset, to half a point, at which the block takes one page more
// than it does at the top.
async function firstSpill(flow: ReportFlow): Promise<number> {
  const pagesAtTop = (await render(kLowest, flow)).bodies.length;
  let [fits, spills] = [kLowest, kHighest];
  expect((await render(spills, flow)).bodies.length).toBeGreaterThan(pagesAtTop);
  while (spills - fits > 0.5) {
    const middle = (fits + spills) / 2;
    if ((await render(middle, flow)).bodies.length > pagesAtTop) spills = middle;
    else fits = middle;
  }
  return spills;
}

const character = {
  name: 'Mara', scene_count: 40, first_appearance: 'Chapter 1', last_appearance: 'Chapter 30',
  arc_summary: `${sentence} ${sentence}`, consistency_notes: sentence, key_relationships: ['Tobias (12 shared scenes)', 'Elin (3 shared scenes)'],
};
const voice = { character: 'Mara', voice_description: sentence, consistency_notes: sentence, sample_quotes: [] as string[] };
const finding = { chapter: 'Chapter 2', quote: sentence, scene: 'Chapter 2, scene 1', issue: sentence, suggestion: sentence };
const theme = { name: 'Debt', presence: 'dominant', key_chapters: ['Chapter 1', 'Chapter 3'], gaps: sentence };
const thread = { name: 'The missing boat', introduced: 'Chapter 1', resolved: 'Chapter 9', notes: sentence };

const none = { confirmed: [], possible: [] };
const noSections: ReportSections = {
  chars: [], timeline: null, plot: null, overall: '', continuityErrors: none, dialogueVoices: [], showTellInstances: none,
  onTheNoseItems: none, pacingMap: [], thematicAnalysis: null, deadWeightScenes: none, povBreaks: none,
};
const manuscript = {
  id: 'm1', title: 'Ledger', author: null, file_path: null, file_format: 'docx', word_count: null, language_code: 'en',
  version_hash: null, imported_at: null, last_modified_at: null, narrative_perspective: null, narrator_name: null,
};

// The first section a report of the type prints with these sections (after the header's page).
function firstSection(sections: Partial<ReportSections>, analysisType: string): ReportFlow {
  const props = { ...noSections, ...sections, manuscript, generatedAt: null, analysisType, analysisTypeLabel: 'Analysis', strings };
  return reportFlows(props)[1];
}

const cases: { name: string; flow: ReportFlow }[] = [
  { name: 'character cards', flow: firstSection({ chars: [character, character, { ...character, name: 'Elin' }] }, 'standard') },
  {
    name: 'character cards without relationships or consistency',
    flow: firstSection({ chars: [character, { ...character, key_relationships: [], consistency_notes: '' }] }, 'standard'),
  },
  {
    name: 'a character card taller than a page',
    flow: firstSection({ chars: [{ ...character, arc_summary: Array.from({ length: 60 }, () => sentence).join(' ') }] }, 'standard'),
  },
  {
    name: 'dialogue voices ending in their sample quotes',
    flow: firstSection({ dialogueVoices: [{ ...voice, sample_quotes: ['The boats are late', sentence] }, voice] }, 'structural'),
  },
  { name: 'a dialogue voice of its description alone', flow: firstSection({ dialogueVoices: [{ ...voice, consistency_notes: '' }] }, 'structural') },
  { name: 'findings', flow: firstSection({ continuityErrors: { confirmed: [finding, finding], possible: [] } }, 'deep') },
  { name: 'dead weight findings', flow: firstSection({ deadWeightScenes: { confirmed: [finding, finding], possible: [] } }, 'structural') },
  { name: 'themes ending in their gaps', flow: firstSection({ thematicAnalysis: { coherence_notes: sentence, themes: [theme, theme] } }, 'structural') },
  {
    name: 'a theme of its name and presence alone',
    flow: firstSection({ thematicAnalysis: { coherence_notes: '', themes: [{ ...theme, key_chapters: [], gaps: '' }] } }, 'structural'),
  },
  { name: 'plot threads', flow: firstSection({ plot: { notes: sentence, threads: [thread, thread, thread] } }, 'standard') },
  {
    name: 'the pacing map',
    flow: firstSection(
      {
        pacingMap: [
          { chapter: 'Chapter 1', tension: 'high', flag: '', notes: sentence },
          { chapter: 'Chapter 2', tension: 'low', flag: 'sag', notes: sentence },
        ],
      },
      'structural',
    ),
  },
  {
    name: 'the timeline ending in its gaps',
    flow: firstSection({ timeline: { structure: sentence, pacing: sentence, notes: '', potential_gaps: [sentence, sentence] } }, 'standard'),
  },
  { name: 'no findings', flow: firstSection({}, 'deep') },
];

describe('a block carried over to the next page', () => {
  it.each(cases)('$name: every page shows some of its text, and no frame is empty', async ({ flow }) => {
    const spill = await firstSpill(flow);
    const faults: string[] = [];
    for (let offset = spill; offset <= spill + kPastSpill; offset += kStep) {
      const { bodies, emptyFrames: frames } = await render(offset, flow);
      bodies.forEach((body, index) => body === '' && faults.push(`${offset}: page ${index + 1} is blank`));
      for (const page of frames) faults.push(`${offset}: an empty frame on page ${page}`);
    }
    expect(faults).toStrictEqual([]);
  });
});
