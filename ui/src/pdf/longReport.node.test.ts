// A report of 600 character cards, laid out as the export lays it out and
// read back as a reader would: every card is there, a card split between two
// pages names its character again at the top of the second, and no page but
// a section's last is less than 70% filled.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Manuscript } from '../bridge/types';
import { parseReport } from '../report/parseReport';
import { storedAnalysis } from '../../test/sampleAnalyses';
import { pickPdfLabels } from './pdfLabels';
import { kContentHeight } from './pdfStyles';
import { readPdf, type ReadPdf } from '../../test/readPdf';
import { renderReportPdf } from './renderReportPdf';

const kCards = 600;
const kTextTop = 52;
const kLeastFill = 0.7;

const name = (index: number) => `Character ${String(index + 1).padStart(4, '0')}`;
const sentence = 'The harbour master keeps his own ledger of the boats, and it does not agree with the log.';

// Cards of many heights: arcs of one to six sentences, with or without
// consistency notes and relationships.
const cards = Array.from({ length: kCards }, (_, index) => ({
  name: name(index),
  scene_count: index % 40,
  first_appearance: `Chapter ${1 + (index % 7)}, scene 2`,
  last_appearance: `Chapter ${20 + (index % 9)}, scene 4`,
  arc_summary: Array.from({ length: 1 + (index % 6) }, () => sentence).join(' '),
  consistency_notes: index % 3 === 0 ? '' : `${name(index)} acts in character throughout.`,
  key_relationships: Array.from({ length: index % 4 }, (_, other) => `${name((index + other + 1) % kCards)} (3 shared scenes)`),
}));

const manuscript: Manuscript = {
  id: 'm1', title: 'The Long Ledger', author: 'Ada Brook', file_path: null, file_format: 'docx', word_count: 720000,
  language_code: 'en', version_hash: null, imported_at: null, last_modified_at: null, narrative_perspective: null,
  narrator_name: null,
};

describe(`a report of ${kCards} character cards`, () => {
  let pdf: ReadPdf;

  beforeAll(async () => {
    const record = storedAnalysis({ character_analyses: JSON.stringify(cards) });
    const strings = pickPdfLabels('en');
    const bytes = await renderReportPdf({
      manuscript, ...parseReport(record), generatedAt: record.generated_at, analysisType: 'standard',
      analysisTypeLabel: strings.typeStandard, strings,
    });
    pdf = readPdf(bytes);
  }, 120_000);

  afterAll(() => pdf?.close());

  const firstLine = (page: string) => page.split('\n').map((line) => line.trim()).find((line) => line !== '') ?? '';

  it('prints every card, a split one named again at the top of its second page', () => {
    const text = pdf.pages.join('\n');
    expect(cards.filter((card) => !text.includes(card.name)).map((card) => card.name)).toStrictEqual([]);
    const continued = pdf.pages.filter((page, index) => index > 1 && pdf.pages[index - 1].includes(firstLine(page)));
    expect(continued.length).toBeGreaterThan(10);
    for (const page of continued) expect(firstLine(page)).toMatch(/^Character \d{4}$/);
  });

  it('fills every page but the header page and the last to at least 70%', () => {
    // How far down its text area a page's lowest word reaches (the footer below it left out).
    const fill = (page: number) => {
      const bottoms = pdf.words(page).map((word) => word.yMax).filter((bottom) => bottom <= kTextTop + kContentHeight + 1);
      return (Math.max(...bottoms) - kTextTop) / kContentHeight;
    };
    const pageCount = pdf.pages.length;
    expect(pageCount).toBeGreaterThan(150);
    const underfilled = Array.from({ length: pageCount - 2 }, (_, index) => index + 2)
      .map((page) => ({ page, fill: Number(fill(page).toFixed(2)) }))
      .filter(({ fill: filled }) => filled < kLeastFill);
    expect(underfilled).toStrictEqual([]);
  });
});
