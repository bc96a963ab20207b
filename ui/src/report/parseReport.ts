// Reads one stored analysis into its report sections. The core stores each
// section as the JSON the service returned; here absent, null and missing
// data become empty values, and a value of an unexpected kind reads as the
// nearest empty one (a list where an object belongs reads as absent, an object
// where a list belongs as an empty list). A section text that is not JSON
// throws the JSON reader's SyntaxError: the stored analysis cannot be shown.
import type { AnalysisCache } from '../bridge/types';
import {
  kSectionColumns,
  type CharacterAnalysis,
  type DialogueVoice,
  type Finding,
  type FindingList,
  type PacingEntry,
  type PlotThread,
  type PlotThreadAnalysis,
  type ReportSections,
  type ThematicAnalysis,
  type ThemeEntry,
  type TimelineAnalysis,
} from './reportSections';

type Members = Record<string, unknown>;

function isObject(value: unknown): value is Members {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// A column that is null or "" is absent, and so is one holding the JSON null.
function parseColumn(text: string | null | undefined): unknown {
  if (text === null || text === undefined || text === '') return null;
  return JSON.parse(text);
}

function textOf(value: unknown): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean') return String(value);
  return '';
}

function countOf(value: unknown): number {
  const count = typeof value === 'string' && value.trim() !== '' ? Number(value) : value;
  return typeof count === 'number' && Number.isFinite(count) ? count : 0;
}

function listOf(value: unknown): unknown[] {
  return Array.isArray(value) ? value : [];
}

function textsOf(value: unknown): string[] {
  return listOf(value).map(textOf);
}

// Entries keep their place in a list even when they are not objects, so a
// count shown over a list always matches what the service sent.
function entriesOf<Entry>(value: unknown, read: (members: Members) => Entry): Entry[] {
  return listOf(value).map((entry) => read(isObject(entry) ? entry : {}));
}

const characterOf = (m: Members): CharacterAnalysis => ({
  name: textOf(m.name),
  scene_count: countOf(m.scene_count),
  first_appearance: textOf(m.first_appearance),
  last_appearance: textOf(m.last_appearance),
  arc_summary: textOf(m.arc_summary),
  consistency_notes: textOf(m.consistency_notes),
  key_relationships: textsOf(m.key_relationships),
});

const timelineOf = (m: Members): TimelineAnalysis => ({
  structure: textOf(m.structure),
  pacing: textOf(m.pacing),
  notes: textOf(m.notes),
  potential_gaps: textsOf(m.potential_gaps),
});

const threadOf = (m: Members): PlotThread => ({
  name: textOf(m.name),
  introduced: textOf(m.introduced),
  resolved: textOf(m.resolved),
  notes: textOf(m.notes),
});

// A plot with neither threads nor notes has nothing to show and reads as absent.
function plotOf(m: Members): PlotThreadAnalysis | null {
  const plot = { threads: entriesOf(m.threads, threadOf), notes: textOf(m.notes) };
  return plot.threads.length === 0 && plot.notes === '' ? null : plot;
}

const findingOf = (m: Members): Finding => ({
  chapter: textOf(m.chapter),
  quote: textOf(m.quote),
  scene: textOf(m.scene),
  issue: textOf(m.issue),
  suggestion: textOf(m.suggestion),
});

const voiceOf = (m: Members): DialogueVoice => ({
  character: textOf(m.character),
  voice_description: textOf(m.voice_description),
  sample_quotes: textsOf(m.sample_quotes),
  consistency_notes: textOf(m.consistency_notes),
});

const pacingOf = (m: Members): PacingEntry => ({
  chapter: textOf(m.chapter),
  tension: textOf(m.tension),
  flag: textOf(m.flag),
  notes: textOf(m.notes),
});

const themeOf = (m: Members): ThemeEntry => ({
  name: textOf(m.name),
  presence: textOf(m.presence),
  key_chapters: textsOf(m.key_chapters),
  gaps: textOf(m.gaps),
});

const thematicOf = (m: Members): ThematicAnalysis => ({
  coherence_notes: textOf(m.coherence_notes),
  themes: entriesOf(m.themes, themeOf),
});

function objectSection<Section>(text: string | null, read: (members: Members) => Section): Section | null {
  const value = parseColumn(text);
  return isObject(value) ? read(value) : null;
}

/** A findings column: a list is all confirmed; an object has `confirmed` and `possible`. */
function parseFindings(text: string | null): FindingList {
  const value = parseColumn(text);
  if (Array.isArray(value)) return { confirmed: entriesOf(value, findingOf), possible: [] };
  if (isObject(value)) return { confirmed: entriesOf(value.confirmed, findingOf), possible: textsOf(value.possible) };
  return { confirmed: [], possible: [] };
}

export function parseReport(cache: AnalysisCache): ReportSections {
  const column = (section: keyof ReportSections) => cache[kSectionColumns[section]];
  return {
    chars: entriesOf(parseColumn(column('chars')), characterOf),
    timeline: objectSection(column('timeline'), timelineOf),
    plot: objectSection(column('plot'), plotOf),
    overall: column('overall') ?? '',
    continuityErrors: parseFindings(column('continuityErrors')),
    dialogueVoices: entriesOf(parseColumn(column('dialogueVoices')), voiceOf),
    showTellInstances: parseFindings(column('showTellInstances')),
    onTheNoseItems: parseFindings(column('onTheNoseItems')),
    pacingMap: entriesOf(parseColumn(column('pacingMap')), pacingOf),
    thematicAnalysis: objectSection(column('thematicAnalysis'), thematicOf),
    deadWeightScenes: parseFindings(column('deadWeightScenes')),
    povBreaks: parseFindings(column('povBreaks')),
  };
}
