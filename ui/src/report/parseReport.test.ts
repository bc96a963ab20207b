import { describe, expect, it } from 'vitest';
import { parseReport } from './parseReport';
import type { ReportSections } from './reportSections';
import { isOpenThread, reportKind, tensionLevel } from './reportValues';
import { sampleAnalyses, storedAnalysis } from '../../test/sampleAnalyses';

const noFindings = { confirmed: [], possible: [] };
const finding = (issue: string) => ({ chapter: 'Chapter 2', quote: 'q', issue, suggestion: 's' });
const readFinding = (issue: string) => ({ ...finding(issue), scene: '' });

describe('parseReport', () => {
  it('a standard analysis with only its four columns leaves every other section empty', () => {
    const sections = parseReport(storedAnalysis({
      character_analyses: '[]',
      timeline_analysis: '{"structure":"linear","pacing":"even"}',
      plot_thread_analysis: '{"threads":[{"name":"the letter","introduced":"Ch 1","resolved":"Ch 9"}]}',
      full_report: 'Solid.',
    }));
    expect(sections).toStrictEqual<ReportSections>({
      chars: [],
      timeline: { structure: 'linear', pacing: 'even', notes: '', potential_gaps: [] },
      plot: { threads: [{ name: 'the letter', introduced: 'Ch 1', resolved: 'Ch 9', notes: '' }], notes: '' },
      overall: 'Solid.',
      continuityErrors: noFindings,
      dialogueVoices: [],
      showTellInstances: noFindings,
      onTheNoseItems: noFindings,
      pacingMap: [],
      thematicAnalysis: null,
      deadWeightScenes: noFindings,
      povBreaks: noFindings,
    });
  });

  it.each<{ name: string; record: Parameters<typeof storedAnalysis>[0]; pick: (s: ReportSections) => unknown; expected: unknown }>([
    {
      name: 'a findings list is all confirmed',
      record: { continuity_errors: JSON.stringify([finding('a'), finding('b'), finding('c')]) },
      pick: (s) => s.continuityErrors,
      expected: { confirmed: [readFinding('a'), readFinding('b'), readFinding('c')], possible: [] },
    },
    {
      name: 'a findings object with only possible texts keeps their order and confirms nothing',
      record: { pov_breaks: '{"possible":["second look","first look"]}' },
      pick: (s) => s.povBreaks,
      expected: { confirmed: [], possible: ['second look', 'first look'] },
    },
    {
      name: 'a findings object with null members reads as empty lists',
      record: { dead_weight_scenes: '{"confirmed":null,"possible":null}' },
      pick: (s) => s.deadWeightScenes,
      expected: noFindings,
    },
    {
      name: 'a findings value of another kind reads as empty',
      record: { show_tell_instances: '"none found"' },
      pick: (s) => s.showTellInstances,
      expected: noFindings,
    },
    {
      name: 'the JSON null reads as an absent list',
      record: { character_analyses: 'null', dialogue_analysis: 'null', pacing_map: 'null' },
      pick: (s) => [s.chars, s.dialogueVoices, s.pacingMap],
      expected: [[], [], []],
    },
    {
      name: 'the JSON null and the empty text read as absent objects',
      record: { timeline_analysis: 'null', plot_thread_analysis: '', thematic_analysis: 'null' },
      pick: (s) => [s.timeline, s.plot, s.thematicAnalysis],
      expected: [null, null, null],
    },
    {
      name: 'the empty text reads as absent findings',
      record: { on_the_nose_dialogue: '' },
      pick: (s) => s.onTheNoseItems,
      expected: noFindings,
    },
    {
      name: 'a null full report reads as the empty overall text',
      record: { full_report: null },
      pick: (s) => s.overall,
      expected: '',
    },
    {
      name: 'the full report is taken as it is, never parsed',
      record: { full_report: '{"not": "json to us"}\n<b>bold?</b>' },
      pick: (s) => s.overall,
      expected: '{"not": "json to us"}\n<b>bold?</b>',
    },
    {
      name: 'an empty timeline object is still a timeline',
      record: { timeline_analysis: '{}' },
      pick: (s) => s.timeline,
      expected: { structure: '', pacing: '', notes: '', potential_gaps: [] },
    },
    {
      name: 'a plot with no threads and no notes counts as absent',
      record: { plot_thread_analysis: '{"threads":[]}' },
      pick: (s) => s.plot,
      expected: null,
    },
    {
      name: 'a plot with notes alone is shown',
      record: { plot_thread_analysis: '{"notes":"all threads close"}' },
      pick: (s) => s.plot,
      expected: { threads: [], notes: 'all threads close' },
    },
    {
      name: 'missing and null members read as empty texts and lists',
      record: { character_analyses: '[{"name":"Mara","scene_count":3,"key_relationships":null}]' },
      pick: (s) => s.chars,
      expected: [{ name: 'Mara', scene_count: 3, first_appearance: '', last_appearance: '', arc_summary: '', consistency_notes: '', key_relationships: [] }],
    },
    {
      name: 'numbers and booleans where texts belong read as their text',
      record: {
        continuity_errors: '[{"chapter":3,"quote":"q","issue":"i","suggestion":"s"}]',
        pacing_map: '[{"chapter":7,"tension":"high","notes":true}]',
        thematic_analysis: '{"themes":[{"name":"sea","key_chapters":[3,9.5,false]}]}',
      },
      pick: (s) => [s.continuityErrors.confirmed[0].chapter, s.pacingMap[0].chapter, s.pacingMap[0].notes, s.thematicAnalysis?.themes[0].key_chapters],
      expected: ['3', '7', 'true', ['3', '9.5', 'false']],
    },
    {
      name: 'a missing or null flag reads as no flag',
      record: { pacing_map: '[{"chapter":"1","tension":"high"},{"chapter":"2","tension":"low","flag":null}]' },
      pick: (s) => s.pacingMap.map((entry) => entry.flag),
      expected: ['', ''],
    },
    {
      name: 'a list where an object belongs reads as absent, an object where a list belongs as empty',
      record: { timeline_analysis: '["linear"]', character_analyses: '{"name":"Mara"}' },
      pick: (s) => [s.timeline, s.chars],
      expected: [null, []],
    },
    {
      name: 'an entry that is not an object keeps its place as an empty entry',
      record: { dialogue_analysis: '["Mara",{"character":"Ines"}]' },
      pick: (s) => s.dialogueVoices.map((voice) => voice.character),
      expected: ['', 'Ines'],
    },
    {
      name: 'lists keep the stored order, duplicates included',
      record: { thematic_analysis: '{"themes":[{"name":"sea","key_chapters":["9","1","9"]},{"name":"debt"}]}' },
      pick: (s) => s.thematicAnalysis,
      expected: {
        coherence_notes: '',
        themes: [
          { name: 'sea', presence: '', key_chapters: ['9', '1', '9'], gaps: '' },
          { name: 'debt', presence: '', key_chapters: [], gaps: '' },
        ],
      },
    },
  ])('$name', ({ record, pick, expected }) => {
    expect(pick(parseReport(storedAnalysis(record)))).toStrictEqual(expected);
  });

  it('a section that is not JSON fails the whole report with the reader’s text', () => {
    let readerText = '';
    try {
      JSON.parse('{"threads": [');
    } catch (error) {
      readerText = (error as Error).message;
    }
    expect(() => parseReport(storedAnalysis({ plot_thread_analysis: '{"threads": [' }))).toThrow(readerText);
  });

  it('reads the full sample of each type without loss', () => {
    const deep = parseReport(sampleAnalyses.deep);
    expect(deep.chars.map((c) => c.name)).toStrictEqual(['Mara Quint', 'Tomas Quint', 'Ines Varga']);
    expect(deep.continuityErrors.confirmed).toHaveLength(1);
    expect(deep.continuityErrors.possible).toHaveLength(2);
    const structural = parseReport(sampleAnalyses.structural);
    expect(structural.pacingMap.map((p) => p.flag)).toStrictEqual(['', 'sag', 'rush']);
    expect(structural.thematicAnalysis?.themes).toHaveLength(2);
  });
});

describe('values told apart', () => {
  it.each([
    ['unresolved', true],
    ['UNRESOLVED', true],
    ['Unresolved', true],
    ['', false],
    ['Chapter 12', false],
    ['not unresolved', false],
  ])('a thread resolved at "%s" is open: %s', (resolved, open) => {
    expect(isOpenThread({ name: 'n', introduced: 'i', resolved, notes: '' })).toBe(open);
  });

  it.each([
    ['high', 'high'],
    ['medium', 'medium'],
    ['low', 'low'],
    ['extreme', 'low'],
    ['High', 'low'],
  ])('tension "%s" is coloured as %s', (tension, level) => {
    expect(tensionLevel(tension)).toBe(level);
  });

  it.each([
    ['deep', 'deep'],
    ['structural', 'structural'],
    ['standard', 'standard'],
    ['Deep', 'standard'],
    ['', 'standard'],
  ])('a record of type "%s" shows as %s', (type, kind) => {
    expect(reportKind(type)).toBe(kind);
  });
});
