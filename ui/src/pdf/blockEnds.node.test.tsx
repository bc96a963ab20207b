// Blocks the PDF layer may carry over to the next page, pushed down the page
// until they spill onto another one: what spills always holds some of the
// block's text, never only the bottom edge of its frame, which would print as
// a page that reads blank but for the footer.
import { Document, Page, Text, View } from '@react-pdf/renderer';
import type { ReactElement } from 'react';
import { describe, expect, it } from 'vitest';
import { CharacterCards } from './CharacterCards';
import { DialogueVoices } from './DialogueVoices';
import { FindingCards } from './FindingCards';
import { PacingMap } from './PacingMap';
import { PdfFooter } from './PdfFooter';
import { pickPdfLabels } from './pdfLabels';
import { pdfStyles } from './pdfStyles';
import { readPdf } from './readPdf';
import { renderPdfDocument } from './renderReportPdf';
import { ThematicBlock } from './ThematicBlock';
import { TimelineBlock } from './TimelineBlock';

const strings = pickPdfLabels('en');
const kTitle = 'Ledger';
// Offsets of the block from the top of the text area, in points.
const kLowest = 20;
const kHighest = 700;
// Past the first offset that spills, how far on the block is pushed, and in
// what steps: more than any frame's end (padding, rules and the margins inside).
const kPastSpill = 60;
const kStep = 1.5;

const sentence = 'The harbour master keeps his own ledger of the boats, and the ledger does not agree with the log.';

// The body text of each page (the footer taken out), without white space.
async function pageBodies(offset: number, block: ReactElement): Promise<string[]> {
  // Each case lays out some fifty documents; a turn of the event loop between
  // two lets the worker read the runner's answers meanwhile (unread for a
  // minute on a loaded machine, they fail the run).
  await new Promise((resolve) => setImmediate(resolve));
  const bytes = await renderPdfDocument(
    <Document>
      <Page size="A4" style={pdfStyles.page}>
        <View style={{ height: offset }} wrap={false}>
          <Text style={pdfStyles.fieldValue}>Above</Text>
        </View>
        {block}
        <PdfFooter manuscriptTitle={kTitle} />
      </Page>
    </Document>,
  );
  const pdf = readPdf(bytes);
  try {
    // The footer comes last: "Pelmora · Ledger" and "N / M", read back without spaces.
    return pdf.pages.map((page) => page.replace(/\s+/g, '').replace(new RegExp(`Pelmora·${kTitle}\\d+/\\d+$`), ''));
  } finally {
    pdf.close();
  }
}

// The first offset, to half a point, at which the block takes one page more
// than it does at the top.
async function firstSpill(block: ReactElement): Promise<number> {
  const pagesAtTop = (await pageBodies(kLowest, block)).length;
  let [fits, spills] = [kLowest, kHighest];
  expect((await pageBodies(spills, block)).length).toBeGreaterThan(pagesAtTop);
  while (spills - fits > 0.5) {
    const middle = (fits + spills) / 2;
    if ((await pageBodies(middle, block)).length > pagesAtTop) spills = middle;
    else fits = middle;
  }
  return spills;
}

const voice = { character: 'Mara', voice_description: sentence, consistency_notes: sentence, sample_quotes: [] as string[] };
const finding = { chapter: 'Chapter 2', quote: sentence, scene: 'Chapter 2, scene 1', issue: sentence, suggestion: sentence };
const theme = { name: 'Debt', presence: 'dominant', key_chapters: ['Chapter 1', 'Chapter 3'], gaps: sentence };

const cases: { name: string; block: ReactElement }[] = [
  {
    name: 'a dialogue voice ending in its sample quotes',
    block: <DialogueVoices voices={[{ ...voice, sample_quotes: ['The boats are late', sentence] }]} strings={strings} />,
  },
  {
    name: 'a dialogue voice of its description alone',
    block: <DialogueVoices voices={[{ ...voice, consistency_notes: '' }]} strings={strings} />,
  },
  { name: 'a finding', block: <FindingCards findings={{ confirmed: [finding], possible: [] }} strings={strings} /> },
  {
    name: 'a theme ending in its gaps',
    block: <ThematicBlock thematic={{ coherence_notes: '', themes: [theme] }} strings={strings} />,
  },
  {
    name: 'a theme of its name and presence alone',
    block: <ThematicBlock thematic={{ coherence_notes: '', themes: [{ ...theme, key_chapters: [], gaps: '' }] }} strings={strings} />,
  },
  {
    name: 'the pacing map',
    block: (
      <PacingMap
        entries={[
          { chapter: 'Chapter 1', tension: 'high', flag: '', notes: sentence },
          { chapter: 'Chapter 2', tension: 'low', flag: 'sag', notes: sentence },
        ]}
        strings={strings}
      />
    ),
  },
  {
    name: 'the timeline ending in its gaps',
    block: <TimelineBlock timeline={{ structure: sentence, pacing: sentence, notes: '', potential_gaps: [sentence, sentence] }} strings={strings} />,
  },
  {
    name: 'a character card too long to keep whole',
    block: (
      <CharacterCards
        chars={[
          {
            name: 'Mara', scene_count: 40, first_appearance: 'Chapter 1', last_appearance: 'Chapter 30',
            arc_summary: Array.from({ length: 26 }, () => sentence).join(' '),
            consistency_notes: sentence, key_relationships: ['Tobias (12 shared scenes)', 'Elin (3 shared scenes)'],
          },
        ]}
        strings={strings}
      />
    ),
  },
];

describe('a block carried over to the next page', () => {
  it.each(cases)('$name carries text with it, never its bottom edge alone', async ({ block }) => {
    const spill = await firstSpill(block);
    const blank: number[] = [];
    for (let offset = spill; offset <= spill + kPastSpill; offset += kStep) {
      const bodies = await pageBodies(offset, block);
      if (bodies.some((body) => body === '')) blank.push(offset);
    }
    expect(blank).toStrictEqual([]);
  });
});
