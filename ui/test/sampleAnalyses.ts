// Stored analyses as the core returns them, for tests and the browser checks:
// `storedAnalysis` builds a record with every section absent, and the three
// samples hold a full report of each type.
import type { AnalysisCache, AnalysisType } from '../src/bridge/types';

export function storedAnalysis(overrides: Partial<AnalysisCache> = {}): AnalysisCache {
  return {
    id: 'analysis-1',
    manuscript_id: 'm1',
    version_hash: 'hash-1',
    character_analyses: null,
    timeline_analysis: null,
    dialogue_analysis: null,
    plot_thread_analysis: null,
    full_report: null,
    prompt_version: 'v1',
    generated_at: '2025-03-14T10:30:00+00:00',
    credits_used: 1,
    analysis_type: 'standard',
    continuity_errors: null,
    deep_recommended: false,
    show_tell_instances: null,
    on_the_nose_dialogue: null,
    pacing_map: null,
    thematic_analysis: null,
    dead_weight_scenes: null,
    pov_breaks: null,
    ...overrides,
  };
}

const json = (value: unknown) => JSON.stringify(value);

const characters = json([
  {
    arc_summary: 'Leaves the harbour town believing her brother drowned; ends by choosing the sea herself.',
    consistency_notes: 'Her fear of deep water vanishes in chapter 9 without a scene that earns it.',
    first_appearance: 'Chapter 1',
    key_relationships: ['Tomas (brother)', 'Ines Varga', 'the harbourmaster'],
    last_appearance: 'Chapter 18',
    name: 'Mara Quint',
    scene_count: 41,
  },
  {
    arc_summary: 'Present mostly through letters; his return reframes everything Mara believed.',
    first_appearance: 'Chapter 2',
    key_relationships: ['Mara Quint'],
    last_appearance: 'Chapter 17',
    name: 'Tomas Quint',
    scene_count: 1,
  },
  {
    arc_summary: 'A foil who wants the town to stay exactly as it is.',
    consistency_notes: '',
    first_appearance: 'Chapter 3',
    key_relationships: [],
    last_appearance: 'Chapter 16',
    name: 'Ines Varga',
    scene_count: 12,
  },
]);

const timeline = json({
  notes: 'The storm in chapter 7 is dated twice, a week apart.',
  pacing: 'Brisk opening, a long middle of letters, a compressed ending.',
  potential_gaps: ['Three months pass between chapters 11 and 12 with no mention.', 'Tomas’s voyage home is never placed in time.'],
  structure: 'Linear, with letters from the past set between chapters.',
});

const plot = json({
  notes: 'Most threads converge on the harbour in the last three chapters.',
  threads: [
    { introduced: 'Chapter 1', name: 'The missing boat', notes: 'Resolved by Tomas’s return.', resolved: 'Chapter 17' },
    { introduced: 'Chapter 4', name: 'The sold lighthouse', notes: 'Raised twice, then dropped.', resolved: 'Unresolved' },
    { introduced: 'Chapter 6', name: 'Ines’s debt', resolved: '' },
  ],
});

const overall =
  'A quiet, assured draft whose strongest pages are its letters.\n\nThe middle third loses tension: the letters carry the story while Mara waits. Consider cutting one of the two harbour council scenes and letting the storm arrive a chapter earlier.';

const continuity = json({
  confirmed: [
    {
      chapter: 'Chapter 9',
      issue: 'Mara swims out to the buoy although chapter 2 establishes she cannot swim.',
      quote: 'She kicked off her boots and swam for the buoy.',
      suggestion: 'Add a scene where she learns, or have her row out instead.',
    },
  ],
  possible: ['The lighthouse keeper’s name changes from Aurel to Aurelio.', 'The ferry runs on Sundays in chapter 3 but not in chapter 14.'],
});

const voices = json([
  {
    character: 'Mara Quint',
    consistency_notes: 'Steady throughout.',
    sample_quotes: ['I’m not waiting for the tide to decide for me.', 'Tell him yourself.'],
    voice_description: 'Clipped, dry, avoids questions.',
  },
  {
    character: 'Ines Varga',
    sample_quotes: ['Nothing here has ever needed changing.'],
    voice_description: 'Formal, fond of proverbs.',
  },
]);

const showTell = json([
  {
    chapter: 'Chapter 5',
    issue: 'The grief is named instead of shown.',
    quote: 'Mara was very sad about her brother.',
    suggestion: 'Let her fold his sweater, then unfold it.',
  },
]);

const onTheNose = json({ confirmed: [], possible: ['Ines explains her motive to a stranger in chapter 12.'] });

const pacing = json([
  { chapter: 'Chapter 1', notes: 'Strong hook at the harbour.', tension: 'high' },
  { chapter: 'Chapter 8', flag: 'sag', notes: 'Two council meetings back to back.', tension: 'low' },
  { chapter: 'Chapter 15', flag: 'rush', notes: 'The storm and the return in six pages.', tension: 'medium' },
]);

const thematic = json({
  coherence_notes: 'Inheritance and the sea hold together; the faith thread fades after chapter 6.',
  themes: [
    { gaps: '', key_chapters: ['Chapter 1', 'Chapter 17'], name: 'What we inherit', presence: 'dominant' },
    { gaps: 'Never returns after chapter 6.', key_chapters: ['Chapter 4'], name: 'Faith', presence: 'minor' },
  ],
});

const deadWeight = json({
  confirmed: [
    {
      chapter: 'Chapter 8',
      issue: 'Repeats the first council meeting without raising the stakes.',
      scene: 'The second council meeting',
      suggestion: 'Fold its one new fact into the first meeting.',
    },
  ],
  possible: [],
});

const povBreaks = json([
  {
    chapter: 'Chapter 11',
    issue: 'A close-third chapter on Mara reports what Ines thinks.',
    quote: 'Ines thought the girl a fool.',
    suggestion: 'Show it through what Ines does or says.',
  },
]);

export const sampleAnalyses: Record<AnalysisType, AnalysisCache> = {
  standard: storedAnalysis({
    id: 'sample-standard',
    character_analyses: characters,
    timeline_analysis: timeline,
    plot_thread_analysis: plot,
    full_report: overall,
    deep_recommended: true,
  }),
  deep: storedAnalysis({
    id: 'sample-deep',
    analysis_type: 'deep',
    credits_used: 2,
    character_analyses: characters,
    timeline_analysis: timeline,
    plot_thread_analysis: plot,
    full_report: overall,
    continuity_errors: continuity,
    dialogue_analysis: voices,
    show_tell_instances: showTell,
    on_the_nose_dialogue: onTheNose,
  }),
  structural: storedAnalysis({
    id: 'sample-structural',
    analysis_type: 'structural',
    credits_used: 3,
    character_analyses: characters,
    timeline_analysis: timeline,
    plot_thread_analysis: plot,
    full_report: overall,
    dialogue_analysis: voices,
    pacing_map: pacing,
    thematic_analysis: thematic,
    dead_weight_scenes: deadWeight,
    pov_breaks: povBreaks,
  }),
};
