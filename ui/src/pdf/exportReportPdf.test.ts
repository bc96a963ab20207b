import i18next from 'i18next';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeIpc, installFakeIpc, type FakeIpc } from '../bridge/fakeBridge';
import type { AnalysisCache, Manuscript } from '../bridge/types';
import ja from '../i18n/ja';
import { sampleAnalyses, storedAnalysis } from '../../test/sampleAnalyses';
import { exportReportPdf, type ReportExportTarget } from './exportReportPdf';
import { pdfLabels } from './pdfLabels';
import { renderReportPdfInWorker } from './renderInWorker';
import { kMaxReportCharacters } from './reportSize';

// The layout itself is checked on real PDFs in Node; here the export's steps.
vi.mock('./renderInWorker', () => ({ renderReportPdfInWorker: vi.fn() }));

const kBytes = new Uint8Array([0x25, 0x50, 0x44, 0x46, 0x2d]);

let ipc: FakeIpc;
let steps: string[];

beforeEach(async () => {
  steps = [];
  ipc = installFakeIpc(createFakeIpc());
  ipc.setHandler('plugin:dialog|save', () => {
    steps.push('dialog');
    return '/home/writer/Exports/report.pdf';
  });
  ipc.setHandler('plugin:fs|write_file', () => {
    steps.push('write');
    return null;
  });
  vi.mocked(renderReportPdfInWorker).mockReset();
  vi.mocked(renderReportPdfInWorker).mockImplementation(async () => {
    steps.push('render');
    return kBytes;
  });
  await i18next.changeLanguage('ja');
});

afterEach(async () => {
  await i18next.changeLanguage('en');
});

function manuscript(overrides: Partial<Manuscript> = {}): Manuscript {
  return {
    id: 'm1', title: 'Der Leuchtturm', author: 'Ada Brook', file_path: null, file_format: 'docx', word_count: 1200,
    language_code: 'de', version_hash: null, imported_at: null, last_modified_at: null,
    narrative_perspective: null, narrator_name: null, ...overrides,
  };
}

function target(manuscriptValue: Manuscript | null, shownAnalysis: AnalysisCache | null) {
  const screen = { exporting: [] as boolean[], errors: [] as (string | null)[] };
  const exportTarget: ReportExportTarget = {
    manuscript: manuscriptValue,
    shownAnalysis,
    setExporting: (exporting) => {
      screen.exporting.push(exporting);
      steps.push(`exporting ${exporting}`);
    },
    setError: (text) => screen.errors.push(text),
  };
  return { exportTarget, screen };
}

describe('exportReportPdf', () => {
  it('does nothing without a manuscript or a shown analysis', async () => {
    for (const [given, analysis] of [[null, sampleAnalyses.deep], [manuscript(), null]] as const) {
      const { exportTarget, screen } = target(given, analysis);
      await exportReportPdf(exportTarget);
      expect(screen).toStrictEqual({ exporting: [], errors: [] });
    }
    expect(ipc.calls).toStrictEqual([]);
  });

  it('lays a German deep analysis out in German under a Japanese interface and saves it under its German name', async () => {
    const { exportTarget, screen } = target(manuscript(), sampleAnalyses.deep);
    await exportReportPdf(exportTarget);

    const props = vi.mocked(renderReportPdfInWorker).mock.calls[0][0];
    expect(props.strings).toBe(pdfLabels.de);
    expect(props).toMatchObject({ analysisType: 'deep', analysisTypeLabel: 'Tiefenanalyse', generatedAt: sampleAnalyses.deep.generated_at });
    expect(props.continuityErrors.confirmed).toHaveLength(1);
    expect(ipc.callsOf('plugin:dialog|save')[0].args).toStrictEqual({
      options: { filters: [{ name: 'PDF', extensions: ['pdf'] }], defaultPath: 'Der Leuchtturm – Tiefenanalyse.pdf' },
    });
    const writes = ipc.callsOf('plugin:fs|write_file');
    expect(writes).toHaveLength(1);
    expect(writes[0].args).toStrictEqual(kBytes);
    expect(writes[0].headers?.path).toBe(encodeURIComponent('/home/writer/Exports/report.pdf'));
    expect(ipc.callsOf('plugin:fs|remove')).toStrictEqual([]);
    expect(steps).toStrictEqual(['exporting true', 'render', 'dialog', 'write', 'exporting false']);
    expect(screen.errors).toStrictEqual([null]);
  });

  it.each([
    { name: 'the title as stored, slash and all', given: { title: 'Either/Or', language_code: 'en' }, type: 'structural', expected: 'Either/Or – Structural Analysis.pdf' },
    { name: 'English for a manuscript without a language', given: { language_code: null }, type: 'deep', expected: 'Der Leuchtturm – Deep Analysis.pdf' },
    { name: 'the standard label for a type it does not know', given: { language_code: 'fr' }, type: 'weird', expected: 'Der Leuchtturm – Analyse Standard.pdf' },
  ])('proposes $name', async ({ given, type, expected }) => {
    const { exportTarget } = target(manuscript(given), storedAnalysis({ analysis_type: type }));
    await exportReportPdf(exportTarget);
    const options = ipc.callsOf('plugin:dialog|save')[0].args as { options: { defaultPath: string } };
    expect(options.options.defaultPath).toBe(expected);
  });

  it('ends silently when the writer cancels the dialog, after rendering', async () => {
    ipc.setHandler('plugin:dialog|save', () => {
      steps.push('dialog');
      return null;
    });
    const { exportTarget, screen } = target(manuscript(), sampleAnalyses.standard);
    await exportReportPdf(exportTarget);
    expect(steps).toStrictEqual(['exporting true', 'render', 'dialog', 'exporting false']);
    expect(ipc.callsOf('plugin:fs|write_file')).toStrictEqual([]);
    expect(screen.errors).toStrictEqual([null]);
  });

  it.each([
    {
      name: 'a refused write, in the interface language',
      analysis: sampleAnalyses.standard,
      failAt: 'plugin:fs|write_file',
      failure: 'failed to write /home/writer/Exports/report.pdf: Permission denied (os error 13)',
      message: ja.analysis.export_error_permission,
      steps: ['exporting true', 'render', 'dialog', 'exporting false'],
    },
    {
      name: 'a full disk',
      analysis: sampleAnalyses.standard,
      failAt: 'plugin:fs|write_file',
      failure: 'failed to write /home/writer/Exports/report.pdf: No space left on device (os error 28)',
      message: ja.analysis.export_error_disk,
      steps: ['exporting true', 'render', 'dialog', 'exporting false'],
    },
    {
      name: 'a failing dialog',
      analysis: sampleAnalyses.standard,
      failAt: 'plugin:dialog|save',
      failure: 'the dialog could not open',
      message: ja.analysis.export_error,
      steps: ['exporting true', 'render', 'exporting false'],
    },
    {
      name: 'a stored section that is no JSON, before any rendering',
      analysis: storedAnalysis({ plot_thread_analysis: '{"threads": [' }),
      failAt: null,
      failure: null,
      message: ja.analysis.export_error,
      steps: ['exporting true', 'exporting false'],
    },
  ])('shows the message for $name and clears the flag', async ({ analysis, failAt, failure, message, steps: expected }) => {
    if (failAt) ipc.setHandler(failAt, () => Promise.reject(failure));
    const { exportTarget, screen } = target(manuscript(), analysis);
    await exportReportPdf(exportTarget);
    expect(screen.errors).toStrictEqual([null, message]);
    expect(steps).toStrictEqual(expected);
  });

  it.each([
    { name: 'an overall assessment of 10 MB', analysis: storedAnalysis({ full_report: 'x'.repeat(10_000_000) }) },
    {
      name: 'characters past the limit together',
      analysis: storedAnalysis({ character_analyses: 'x'.repeat(kMaxReportCharacters / 2), dialogue_analysis: 'x'.repeat(kMaxReportCharacters / 2 + 1) }),
    },
    // Every column that holds a section of the report counts.
    ...(['full_report', 'character_analyses', 'timeline_analysis', 'plot_thread_analysis', 'continuity_errors', 'dialogue_analysis',
      'show_tell_instances', 'on_the_nose_dialogue', 'pacing_map', 'thematic_analysis', 'dead_weight_scenes', 'pov_breaks'] as const).map((column) => ({
      name: `${column} alone past the limit`,
      analysis: storedAnalysis({ full_report: null, [column]: 'x'.repeat(kMaxReportCharacters + 1) }),
    })),
  ])('refuses $name at once, in the interface language, without laying it out', async ({ analysis }) => {
    const { exportTarget, screen } = target(manuscript(), analysis);
    await exportReportPdf(exportTarget);
    expect(screen).toStrictEqual({ exporting: [true, false], errors: [null, ja.analysis.export_error_too_large] });
    expect(renderReportPdfInWorker).not.toHaveBeenCalled();
    expect(ipc.calls).toStrictEqual([]);
  });

  it('lays out a report of just the longest length', async () => {
    const { exportTarget, screen } = target(manuscript(), storedAnalysis({ full_report: 'x'.repeat(kMaxReportCharacters) }));
    await exportReportPdf(exportTarget);
    expect(screen.errors).toStrictEqual([null]);
    expect(steps).toStrictEqual(['exporting true', 'render', 'dialog', 'write', 'exporting false']);
  });

  it('shows the general message when a face cannot be loaded, and opens no dialog', async () => {
    vi.mocked(renderReportPdfInWorker).mockRejectedValue('Failed to fetch font from ./assets/DroidSansFallbackFull.ttf: 404 Not Found');
    const { exportTarget, screen } = target(manuscript(), sampleAnalyses.deep);
    await exportReportPdf(exportTarget);
    expect(screen).toStrictEqual({ exporting: [true, false], errors: [null, ja.analysis.export_error] });
    expect(ipc.calls).toStrictEqual([]);
  });
});
