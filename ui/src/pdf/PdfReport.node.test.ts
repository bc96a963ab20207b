// Renders real reports in Node and reads them back as a reader would.
import { afterEach, describe, expect, it } from 'vitest';
import type { AnalysisCache, Manuscript } from '../bridge/types';
import { parseReport } from '../report/parseReport';
import { sampleAnalyses, storedAnalysis } from '../../test/sampleAnalyses';
import { pickPdfLabels } from './pdfLabels';
import { readPdf, type ReadPdf } from '../../test/readPdf';
import { renderReportPdf } from './renderReportPdf';
import { analysisTypeLabel } from './reportTexts';

function manuscript(overrides: Partial<Manuscript> = {}): Manuscript {
  return {
    id: 'm1', title: 'The Salt Ledger', author: 'Ada Brook', file_path: null, file_format: 'docx', word_count: 84213,
    language_code: 'en', version_hash: null, imported_at: null, last_modified_at: null,
    narrative_perspective: null, narrator_name: null, ...overrides,
  };
}

const opened: ReadPdf[] = [];
afterEach(() => {
  for (const pdf of opened.splice(0)) pdf.close();
});

async function render(record: AnalysisCache, given: Partial<Manuscript> = {}): Promise<ReadPdf> {
  const strings = pickPdfLabels(given.language_code === undefined ? 'en' : given.language_code);
  const bytes = await renderReportPdf({
    manuscript: manuscript(given),
    ...parseReport(record),
    generatedAt: record.generated_at,
    analysisType: record.analysis_type,
    analysisTypeLabel: analysisTypeLabel(strings, record.analysis_type),
    strings,
  });
  expect(new TextDecoder().decode(bytes.slice(0, 5))).toBe('%PDF-');
  const pdf = readPdf(bytes);
  opened.push(pdf);
  return pdf;
}

const linesOf = (page: string) => page.split('\n').map((line) => line.trim()).filter((line) => line !== '');
// Letter-spaced labels come back with spaces between their letters (or none
// between their words), so they are compared without any.
const squashed = (text: string) => text.replace(/\s+/g, '');
const firstLines = (pdf: ReadPdf) => pdf.pages.map((page) => squashed(linesOf(page)[0]));
const json = (value: unknown) => JSON.stringify(value);

// A record holding every section, of any type.
const everySection = (analysisType: string) =>
  storedAnalysis({
    ...sampleAnalyses.structural,
    continuity_errors: sampleAnalyses.deep.continuity_errors,
    show_tell_instances: sampleAnalyses.deep.show_tell_instances,
    on_the_nose_dialogue: sampleAnalyses.deep.on_the_nose_dialogue,
    analysis_type: analysisType,
  });

describe('the blocks of each type', () => {
  const common = ['CHARACTERS · 3', 'TIMELINE & STRUCTURE', 'PLOT THREADS'];
  it.each([
    { type: 'standard', label: 'Standard Analysis', sections: common },
    { type: 'weird', label: 'Standard Analysis', sections: common },
    {
      type: 'deep',
      label: 'Deep Analysis',
      sections: [...common, 'CONTINUITY ERRORS', 'DIALOGUE VOICES', 'SHOW VS TELL', 'ON-THE-NOSE DIALOGUE'],
    },
    {
      type: 'structural',
      label: 'Structural Analysis',
      sections: [...common, 'DIALOGUE VOICES', 'PACING MAP', 'THEMATIC ANALYSIS', 'DEAD WEIGHT SCENES', 'POV BREAKS'],
    },
  ])('a $type record prints its sections, one a page, after the summary', async ({ type, label, sections }) => {
    const pdf = await render(everySection(type));
    expect(squashed(pdf.pages[0])).toMatch(new RegExp(`^${squashed(`PELMORA · EDITORIAL REPORT · ${label.toUpperCase()}`)}`));
    expect(squashed(pdf.pages[0])).toContain('ANALYSISSUMMARY');
    expect(firstLines(pdf).slice(1)).toStrictEqual(sections.map(squashed));
    expect(pdf.info).toMatchObject({ Title: `The Salt Ledger – ${label}`, Author: 'Pelmora', Subject: label });
  });

  it('leaves page 1 to the header when there is no summary', async () => {
    const pdf = await render(storedAnalysis({ ...sampleAnalyses.standard, full_report: '' }));
    const header = [
      'PELMORA · EDITORIAL REPORT · STANDARD ANALYSIS',
      'The Salt Ledger',
      'Ada Brook · 84,213 words · EN · Generated March 14, 2025',
      'Pelmora · The Salt Ledger',
      '1/4',
    ];
    expect(squashed(pdf.pages[0])).toBe(squashed(header.join('')));
    expect(firstLines(pdf)[1]).toBe(squashed('CHARACTERS · 3'));
  });

  it('skips a plot without threads or notes and prints one with notes alone', async () => {
    const bare = await render(storedAnalysis({ plot_thread_analysis: json({ threads: [], notes: '' }), timeline_analysis: '{}' }));
    expect(firstLines(bare).slice(1)).toStrictEqual([squashed('TIMELINE & STRUCTURE')]);
    const notesOnly = await render(storedAnalysis({ plot_thread_analysis: json({ notes: 'All threads close.' }) }));
    expect(squashed(notesOnly.pages[1])).toMatch(/^PLOTTHREADSAllthreadsclose\.Pelmora/);
  });
});

describe('what a block prints', () => {
  it('prints only confirmed findings, or that none were found', async () => {
    const pdf = await render(
      storedAnalysis({
        ...sampleAnalyses.deep,
        continuity_errors: json({ confirmed: [], possible: ['The ferry runs on Sundays.', 'Aurel becomes Aurelio.'] }),
      }),
    );
    const continuity = pdf.pages.find((page) => squashed(page).startsWith('CONTINUITYERRORS')) ?? '';
    expect(linesOf(continuity)).toContain('None found.');
    expect(pdf.pages.join('\n')).not.toMatch(/ferry|Aurelio/);
  });

  it('takes the date and numbers from "en" and prints no language code for a manuscript without a language', async () => {
    const pdf = await render(sampleAnalyses.standard, { language_code: null });
    expect(linesOf(pdf.pages[0])).toContain('Ada Brook · 84,213 words · Generated March 14, 2025');
  });

  it('leaves an empty author and a word count of 0 out of the meta line', async () => {
    const pdf = await render(sampleAnalyses.standard, { author: '', word_count: 0 });
    expect(linesOf(pdf.pages[0])).toContain('EN · Generated March 14, 2025');
  });

  it('counts scenes in English whatever the language, rounding down and 0 for what is no count', async () => {
    const characters = [1, 2.9, -4, 'x', null].map((count, index) => ({ name: `Figur ${index}`, scene_count: count }));
    const pdf = await render(storedAnalysis({ character_analyses: json(characters) }), { language_code: 'de' });
    const metaLines = linesOf(pdf.pages[1]).filter((line) => /scenes?\b/.test(line));
    expect(metaLines).toStrictEqual(['1 scene · — → —', '2 scenes · — → —', '0 scenes · — → —', '0 scenes · — → —', '0 scenes · — → —']);
    expect(firstLines(pdf)[1]).toBe(squashed('FIGUREN · 5'));
  });

  it('reads tension and presence exactly: "HIGH" prints as low, "Dominant" as minor', async () => {
    const pdf = await render(
      storedAnalysis({
        analysis_type: 'structural',
        pacing_map: json([{ chapter: 'Chapter 1', tension: 'HIGH', flag: 'SAG', notes: '' }, { chapter: 'Chapter 2', tension: 'high', flag: 'rush' }]),
        thematic_analysis: json({ themes: [{ name: 'The sea', presence: 'Dominant' }] }),
      }),
    );
    const text = pdf.pages.join('\n');
    expect(linesOf(text)).toEqual(expect.arrayContaining(['Chapter 1', 'LOW', 'Chapter 2 · RUSH', 'HIGH', 'Minor theme']));
    expect(text).not.toMatch(/SAG|Dominant theme/);
  });

  it('numbers every page of the total beside the same title', async () => {
    const finding = (index: number) => ({
      chapter: `Chapter ${index}`,
      quote: 'She kicked off her boots and swam for the buoy.',
      issue: 'The swim contradicts chapter 2. '.repeat(12),
      suggestion: 'Have her row out instead. '.repeat(12),
    });
    const record = storedAnalysis({
      analysis_type: 'deep',
      continuity_errors: json(Array.from({ length: 17 }, (_, index) => finding(index + 1))),
    });
    const pdf = await render(record);
    expect(pdf.pages).toHaveLength(12);
    pdf.pages.forEach((page, index) => {
      expect(linesOf(page).map(squashed)).toEqual(expect.arrayContaining(['Pelmora·TheSaltLedger', `${index + 1}/12`]));
    });
  });
});

describe('page breaks', () => {
  const longText = (words: number) => Array.from({ length: words }, (_, index) => `word${index}`).join(' ');
  const shortLines = (lines: number) => Array.from({ length: lines }, (_, index) => `line${index}`).join('\n');

  const pageOf = (pdf: ReadPdf, text: string) => pdf.pages.findIndex((page) => page.includes(text));
  const pagesOf = (pdf: ReadPdf, text: string) => pdf.pages.flatMap((page, index) => (page.includes(text) ? [index] : []));

  // Tomas's card fits on a page: it never splits, whatever is left of the page.
  it.each([
    // Mara's card leaves some 300 points of the page.
    { name: 'moves a card that fits on a page to the next one where a good part of the page is left', maraWords: 240, tomas: [2] },
    // Mara's leaves little of the page.
    { name: 'moves a card to the next page where little of the page is left', maraWords: 400, tomas: [2] },
  ])('$name', async ({ maraWords, tomas }) => {
    const characters = [
      { name: 'Mara', scene_count: 3, arc_summary: longText(maraWords) },
      { name: 'Tomas', scene_count: 2, arc_summary: `${longText(200)} tomas-ends-here` },
    ];
    const pdf = await render(storedAnalysis({ character_analyses: json(characters) }));
    expect(pagesOf(pdf, 'Tomas')).toStrictEqual(tomas);
    expect(pageOf(pdf, 'tomas-ends-here')).toBe(2);
    expect(linesOf(pdf.pages[2])[0]).toBe('Tomas');
  });

  // Boxes kept whole that are taller than a page would lose their end: every
  // line of these, counted by its numbered word, must be in the file.
  it.each([
    { name: 'a character card taller than a page', record: { character_analyses: json([{ name: 'Ines', arc_summary: longText(1500) }]) }, count: 1500 },
    {
      name: 'a character card of sixty short lines of consistency notes',
      record: { character_analyses: json([{ name: 'Ines', arc_summary: 'Arc.', consistency_notes: shortLines(60) }]) },
      count: 60,
    },
    {
      name: 'a plot thread of sixty short lines of notes',
      record: { plot_thread_analysis: json({ threads: [{ name: 'The boat', introduced: 'Chapter 1', notes: shortLines(60) }] }) },
      count: 60,
    },
    {
      name: 'a pacing row of sixty short lines of notes',
      record: { analysis_type: 'structural', pacing_map: json([{ chapter: 'Chapter 1', tension: 'high', notes: shortLines(60) }]) },
      count: 60,
    },
    {
      name: 'a quotation of sixty short lines',
      record: { analysis_type: 'deep', continuity_errors: json([{ chapter: 'Chapter 1', quote: shortLines(60), issue: 'i', suggestion: 's' }]) },
      count: 60,
    },
  ])('prints $name in full', async ({ record, count }) => {
    const pdf = await render(storedAnalysis(record));
    expect(pdf.pages.join(' ').match(/\b(word|line)\d+\b/g)).toHaveLength(count);
  });

  it('lets a finding card taller than a page run on to the next page', async () => {
    const finding = { chapter: 'Chapter 3', quote: 'q', issue: longText(520), suggestion: 'the-suggestion' };
    const pdf = await render(storedAnalysis({ analysis_type: 'deep', continuity_errors: json([finding]) }));
    const continuityPage = pdf.pages.findIndex((page) => page.includes('CONTINUITY ERRORS'));
    expect(pdf.pages[continuityPage]).toContain('Chapter 3');
    expect(pdf.pages[continuityPage + 1]).toContain('the-suggestion');
  });
});
