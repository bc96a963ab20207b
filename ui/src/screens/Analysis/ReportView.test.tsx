import { fireEvent, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AnalysisCache } from '../../bridge/types';
import { sampleAnalyses, storedAnalysis } from '../../../test/sampleAnalyses';
import { ReportView } from './ReportView';

afterEach(async () => {
  await i18next.changeLanguage('en');
});

function show(cache: AnalysisCache, exists: { deep?: boolean; structural?: boolean } = {}, onRunDeep = () => {}, language: string | null = 'en') {
  return render(
    <ReportView
      cache={cache}
      language={language}
      onRunDeep={onRunDeep}
      deepAlreadyExists={exists.deep ?? false}
      structuralAlreadyExists={exists.structural ?? false}
    />,
  );
}

const headings = (container: HTMLElement) =>
  [...container.querySelectorAll('.section-heading, .analysis-section-label')].map((element) => element.textContent);

const findings = JSON.stringify([{ chapter: 'Ch 1', quote: 'q', issue: 'i', suggestion: 's' }]);
// Every section filled, whatever the type: what shows depends on the type alone.
const everySection = {
  character_analyses: JSON.stringify([{ name: 'Mara', scene_count: 2 }]),
  timeline_analysis: '{"structure":"linear","pacing":"even"}',
  plot_thread_analysis: '{"notes":"converge"}',
  full_report: 'Good.',
  continuity_errors: findings,
  dialogue_analysis: '[{"character":"Mara"}]',
  show_tell_instances: findings,
  on_the_nose_dialogue: findings,
  pacing_map: '[{"chapter":"1","tension":"high"}]',
  thematic_analysis: '{"themes":[]}',
  dead_weight_scenes: findings,
  pov_breaks: findings,
  deep_recommended: true,
};
const common = ['Analysis Summary', 'Characters · 1', 'Timeline & Structure', 'Plot Threads'];

describe('sections by type', () => {
  it.each([
    { type: 'standard', expected: [...common, 'A deep analysis may help'] },
    { type: 'something else', expected: [...common, 'A deep analysis may help'] },
    {
      type: 'deep',
      expected: [...common, 'Continuity Errors · 1', 'Dialogue Voices · 1', 'Show vs. Tell · 1', 'On-the-nose Dialogue · 1'],
    },
    {
      type: 'structural',
      expected: [...common, 'Dialogue Voices · 1', 'Pacing Map', 'Thematic Analysis', 'Dead Weight Scenes · 1', 'POV Breaks · 1'],
    },
  ])('a $type record shows its sections in order', ({ type, expected }) => {
    const { container } = show(storedAnalysis({ ...everySection, analysis_type: type }));
    const shown = headings(container);
    const recommendation = container.querySelector('.analysis-deep-rec-title')?.textContent;
    if (recommendation) shown.push(recommendation.replace('✦ ', ''));
    expect(shown).toStrictEqual(expected);
  });

  it('a record with nothing in it shows nothing but the findings sections of its type', () => {
    const { container } = show(storedAnalysis({ analysis_type: 'structural', full_report: '' }));
    expect(headings(container)).toStrictEqual(['Dead Weight Scenes · 0', 'POV Breaks · 0']);
    expect([...container.querySelectorAll('.analysis-finding-empty')].map((notice) => notice.textContent)).toStrictEqual([
      'No dead weight scenes detected.',
      'No POV breaks detected.',
    ]);
    expect(container.querySelector('.analysis-meta')).toBeNull();
  });

  it('counts confirmed findings only and lists the possible ones under the notice', () => {
    const { container } = show(
      storedAnalysis({ analysis_type: 'deep', continuity_errors: '{"confirmed":[],"possible":["Aurel or Aurelio?","the ferry"]}' }),
    );
    const section = container.querySelector('.analysis-findings-continuity')!;
    expect(section.querySelector('.section-heading')!.textContent).toBe('Continuity Errors · 0');
    expect(section.querySelector('.analysis-finding-empty')!.textContent).toBe('No continuity errors detected.');
    expect(section.querySelector('.analysis-possible-title')!.textContent).toBe('Worth a closer look');
    expect([...section.querySelectorAll('.analysis-possible-list li')].map((item) => item.textContent)).toStrictEqual([
      'Aurel or Aurelio?',
      'the ferry',
    ]);
  });
});

describe('service texts are shown as text', () => {
  const markup = '<img src=x onerror="window.__injected = true">';
  it.each([
    { name: 'a character name', record: { character_analyses: JSON.stringify([{ name: markup }]) } },
    { name: 'a finding quote', record: { analysis_type: 'deep', continuity_errors: JSON.stringify([{ quote: markup }]) } },
    { name: 'a dialogue sample', record: { analysis_type: 'deep', dialogue_analysis: JSON.stringify([{ character: 'M', sample_quotes: [markup] }]) } },
    { name: 'the overall text', record: { full_report: `**Bold** ${markup}` } },
    { name: 'a theme name', record: { analysis_type: 'structural', thematic_analysis: JSON.stringify({ themes: [{ name: markup }] }) } },
  ])('$name', ({ record }) => {
    const { container } = show(storedAnalysis(record));
    for (const card of container.querySelectorAll('.analysis-char-card')) fireEvent.click(card);
    expect(container.querySelector('img')).toBeNull();
    expect(container.textContent).toContain(markup);
    expect((window as { __injected?: boolean }).__injected).toBeUndefined();
  });

  it('keeps the overall text’s line breaks and shows the Markdown marks as they are', () => {
    const { container } = show(storedAnalysis({ full_report: 'First **point**.\n\nSecond.' }));
    expect(container.querySelector('.analysis-overall-text')!.textContent).toBe('First **point**.\n\nSecond.');
    expect(container.querySelector('strong')).toBeNull();
  });

  // The service writes in the manuscript's language, which the report names
  // for the window's line breaking (Korean keeps its words whole).
  it.each([
    { language: 'ko', lang: 'ko' },
    { language: null, lang: null },
  ])('a report of a manuscript in $language names its language $lang', ({ language, lang }) => {
    const { container } = show(storedAnalysis({ full_report: '데이터와 직접적인 증거' }), {}, () => {}, language);
    expect(container.querySelector('.analysis-report')!.getAttribute('lang')).toBe(lang);
  });
});

describe('values of the sections', () => {
  it('pacing rows: tension colour and label, and the flag chip', () => {
    const { container } = show(
      storedAnalysis({
        analysis_type: 'structural',
        pacing_map: JSON.stringify([
          { chapter: 'One', tension: 'high', flag: 'sag' },
          { chapter: 'Two', tension: 'medium', flag: 'drags' },
          { chapter: 'Three', tension: 'low', flag: null },
          { chapter: 'Four', tension: 'extreme', flag: '' },
        ]),
      }),
    );
    const rows = [...container.querySelectorAll('.analysis-pacing-row')].map((row) => ({
      dot: row.querySelector('.analysis-pacing-dot')!.className,
      label: row.querySelector('.analysis-pacing-tension')!.textContent,
      chip: row.querySelector('.analysis-pacing-flag')?.textContent ?? null,
    }));
    expect(rows).toStrictEqual([
      { dot: 'analysis-pacing-dot tension-high', label: 'High', chip: 'sag' },
      { dot: 'analysis-pacing-dot tension-medium', label: 'Medium', chip: 'rush' },
      { dot: 'analysis-pacing-dot tension-low', label: 'Low', chip: null },
      { dot: 'analysis-pacing-dot tension-low', label: 'analysis.tension_extreme', chip: null },
    ]);
  });

  it('plot threads: the open badge only for "unresolved", the resolved part only for a named scene', () => {
    const { container } = show(
      storedAnalysis({
        plot_thread_analysis: JSON.stringify({
          threads: [
            { name: 'a', introduced: 'Ch 1', resolved: 'UNRESOLVED' },
            { name: 'b', introduced: 'Ch 2', resolved: '' },
            { name: 'c', introduced: 'Ch 3' },
            { name: 'd', introduced: 'Ch 4', resolved: 'Ch 9' },
          ],
        }),
      }),
    );
    const threads = [...container.querySelectorAll('.analysis-thread')].map((thread) => [
      thread.querySelector('.analysis-thread-badge')!.className.split(' ')[1],
      thread.querySelector('.analysis-thread-meta')!.textContent,
    ]);
    expect(threads).toStrictEqual([
      ['badge-open', 'Introduced: Ch 1'],
      ['badge-resolved', 'Introduced: Ch 2'],
      ['badge-resolved', 'Introduced: Ch 3'],
      ['badge-resolved', 'Introduced: Ch 4 · Resolved: Ch 9'],
    ]);
  });

  it('character cards: the scene count, and details shown on a click, each card on its own', () => {
    const { container } = show(
      storedAnalysis({
        character_analyses: JSON.stringify([
          { name: 'Mara', scene_count: 1, first_appearance: 'Ch 1', last_appearance: 'Ch 9', consistency_notes: 'steady', key_relationships: ['Tomas'] },
          { name: 'Ines', scene_count: 0, first_appearance: 'Ch 2', last_appearance: 'Ch 2' },
        ]),
      }),
    );
    const cards = [...container.querySelectorAll<HTMLElement>('.analysis-char-card')];
    expect(cards.map((card) => card.querySelector('.analysis-char-meta')!.textContent)).toStrictEqual([
      '1 scene · Ch 1 → Ch 9',
      '0 scenes · Ch 2 → Ch 2',
    ]);
    expect(container.querySelector('.analysis-char-detail')).toBeNull();
    fireEvent.click(cards[0]);
    expect(cards[0].querySelector('.analysis-char-chevron')!.textContent).toBe('▲');
    expect(cards[0].querySelector('.analysis-char-detail')!.textContent).toBe('ConsistencysteadyTomas');
    expect(cards[1].querySelector('.analysis-char-chevron')!.textContent).toBe('▼');
    fireEvent.click(cards[0]);
    expect(cards[0].querySelector('.analysis-char-detail')).toBeNull();
  });

  it('themes: a known presence is named, another shows as written', () => {
    const { container } = show(
      storedAnalysis({
        analysis_type: 'structural',
        thematic_analysis: JSON.stringify({ themes: [{ name: 'sea', presence: 'dominant', key_chapters: ['1', '9'] }, { name: 'debt', presence: 'pervasive' }] }),
      }),
    );
    expect([...container.querySelectorAll('.analysis-theme')].map((theme) => theme.textContent)).toStrictEqual([
      'seaDominant themeKey chapters1, 9',
      'debtpervasive',
    ]);
  });

  it.each([
    ['en', 'Generated March 14, 2025'],
    ['de', 'Erstellt am 14. März 2025'],
  ])('the date in the interface language (%s)', async (language, line) => {
    await i18next.changeLanguage(language);
    const { container } = show(storedAnalysis({ full_report: 'x', generated_at: '2025-03-14T10:30:00+00:00' }));
    expect(container.querySelector('.analysis-meta')!.textContent).toBe(line);
  });
});

describe('the deep recommendation', () => {
  it.each([
    { name: 'neither deep nor structural stored', type: 'standard', exists: {}, shown: true },
    { name: 'a deep analysis stored', type: 'standard', exists: { deep: true }, shown: false },
    { name: 'a structural analysis stored', type: 'standard', exists: { structural: true }, shown: false },
    { name: 'under a deep report', type: 'deep', exists: {}, shown: false },
  ])('$name: shown $shown', ({ type, exists, shown }) => {
    const { container } = show(storedAnalysis({ analysis_type: type, deep_recommended: true, full_report: 'x' }), exists);
    expect(container.querySelector('.analysis-deep-rec') !== null).toBe(shown);
  });

  it('its button runs a deep analysis', () => {
    const onRunDeep = vi.fn();
    show(sampleAnalyses.standard, {}, onRunDeep);
    fireEvent.click(screen.getByRole('button', { name: '✦ Run Deep Analysis' }));
    expect(onRunDeep).toHaveBeenCalledTimes(1);
  });
});
