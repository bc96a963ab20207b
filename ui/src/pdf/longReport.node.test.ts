// Long reports, laid out as the export lays them out, a batch of blocks at a
// time, and read back as a reader would. A report of 600 character cards:
// every card is there; a card that fits on a page is printed whole on one
// page (one that does not fit in what is left of a page moves on), so no page
// starts with the tail of a card; only a card taller than a page splits, its
// name repeated at the top of its next page. A report of findings that split
// across pages, several batches long: each printed once, in order.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Manuscript } from '../bridge/types';
import { parseReport } from '../report/parseReport';
import { storedAnalysis } from '../../test/sampleAnalyses';
import { pickPdfLabels } from './pdfLabels';
import { readPdf, type ReadPdf } from '../../test/readPdf';
import { renderReportPdf } from './renderReportPdf';

const kCards = 600;

const sentence = 'The harbour master keeps his own ledger of the boats, and it does not agree with the log.';

// Cards of many heights: arcs of one to six sentences, with or without
// consistency notes and relationships; every hundredth an arc of sixty, taller
// than a page. Each card's last text ends in a mark of its own.
const cards = Array.from({ length: kCards }, (_, index) => {
  const id = String(index + 1).padStart(4, '0');
  const tall = index % 100 === 50;
  const closing = ` end-${id}`;
  const arc = Array.from({ length: tall ? 60 : 1 + (index % 6) }, () => sentence).join(' ');
  const notes = index % 3 === 0 ? '' : 'Acts in character throughout.';
  const relationships = Array.from({ length: index % 4 }, (_, other) => `Ally ${other + 1} (3 shared scenes)`);
  if (relationships.length > 0) relationships[relationships.length - 1] += closing;
  return {
    id,
    tall,
    name: `Character ${id}`,
    scene_count: index % 40,
    first_appearance: `Chapter ${1 + (index % 7)}, scene 2`,
    last_appearance: `Chapter ${20 + (index % 9)}, scene 4`,
    arc_summary: relationships.length === 0 && notes === '' ? arc + closing : arc,
    consistency_notes: relationships.length === 0 && notes !== '' ? notes + closing : notes,
    key_relationships: relationships,
  };
});

const manuscript: Manuscript = {
  id: 'm1', title: 'The Long Ledger', author: 'Ada Brook', file_path: null, file_format: 'docx', word_count: 720000,
  language_code: 'en', version_hash: null, imported_at: null, last_modified_at: null, narrative_perspective: null,
  narrator_name: null,
};

describe(`a report of ${kCards} character cards`, () => {
  let pdf: ReadPdf;
  // The lines of each page, trimmed, empty ones left out.
  let lines: string[][];

  beforeAll(async () => {
    const record = storedAnalysis({ character_analyses: JSON.stringify(cards) });
    const strings = pickPdfLabels('en');
    const bytes = await renderReportPdf({
      manuscript, ...parseReport(record), generatedAt: record.generated_at, analysisType: 'standard',
      analysisTypeLabel: strings.typeStandard, strings,
    });
    pdf = readPdf(bytes);
    lines = pdf.pages.map((page) => page.split('\n').map((line) => line.trim()).filter((line) => line !== ''));
  }, 180_000);

  afterAll(() => pdf?.close());

  const pagesWith = (text: string) => lines.flatMap((page, index) => (page.some((line) => line.includes(text)) ? [index] : []));

  it('prints a card that fits on a page whole, on one page', () => {
    expect(pdf.pages.length).toBeGreaterThan(150);
    const split = cards
      .filter((card) => !card.tall)
      .map((card) => ({ name: card.name, pages: [...new Set([...pagesWith(card.name), ...pagesWith(`end-${card.id}`)])] }))
      .filter(({ pages }) => pages.length !== 1);
    expect(split).toStrictEqual([]);
  });

  it('splits a card taller than a page, naming it again at the top of each page it goes on to', () => {
    for (const card of cards.filter((each) => each.tall)) {
      const [first, ...more] = pagesWith(card.name);
      expect(more.length, card.name).toBeGreaterThan(0);
      expect(pagesWith(`end-${card.id}`), card.name).toStrictEqual([more[more.length - 1]]);
      for (const page of more) expect(lines[page][0], card.name).toBe(card.name);
      expect(first, card.name).toBeLessThan(more[0]);
    }
  });
});

describe('findings longer than a page, over several batches', () => {
  const kFindings = 40;
  const words = (mark: string) => `${mark} ${Array.from({ length: 28 }, () => sentence).join(' ')}`;
  const findings = Array.from({ length: kFindings }, (_, index) => {
    const id = String(index + 1).padStart(4, '0');
    return { chapter: `Chapter ${index + 1}`, quote: 'The boats are late.', issue: words(`issue-${id}`), suggestion: words(`advice-${id}`) };
  });
  let pdf: ReadPdf;

  beforeAll(async () => {
    const record = storedAnalysis({ analysis_type: 'deep', continuity_errors: JSON.stringify(findings) });
    const strings = pickPdfLabels('en');
    const bytes = await renderReportPdf({
      manuscript, ...parseReport(record), generatedAt: record.generated_at, analysisType: 'deep',
      analysisTypeLabel: strings.typeDeep, strings,
    });
    pdf = readPdf(bytes);
  }, 180_000);

  afterAll(() => pdf?.close());

  // A batch ends only where a page begins with a block of its own: a page
  // that goes on with a block would print the block's start twice.
  it('prints each finding once, in order', () => {
    const text = pdf.pages.join('\n');
    const marks = [...text.matchAll(/\b(issue|advice)-\d{4}\b/g)].map((match) => match[0]);
    expect(marks).toStrictEqual(findings.flatMap((_, index) => {
      const id = String(index + 1).padStart(4, '0');
      return [`issue-${id}`, `advice-${id}`];
    }));
  });
});
