// The report sections of one stored analysis, as both renderers (the report on
// screen and the PDF) read them. Every member is there: a missing or null
// text reads as "", a missing or null list as [], so a renderer never checks
// for absence inside a section.
import type { AnalysisCache } from '../bridge/types';

export interface CharacterAnalysis {
  name: string;
  scene_count: number;
  first_appearance: string;
  last_appearance: string;
  arc_summary: string;
  consistency_notes: string;
  key_relationships: string[];
}

export interface TimelineAnalysis {
  structure: string;
  pacing: string;
  notes: string;
  potential_gaps: string[];
}

export interface PlotThread {
  name: string;
  introduced: string;
  /** Where the thread is resolved, or "unresolved" (any letter case) for an open one. */
  resolved: string;
  notes: string;
}

export interface PlotThreadAnalysis {
  threads: PlotThread[];
  notes: string;
}

/** One confirmed finding; which members a section shows depends on the section. */
export interface Finding {
  chapter: string;
  quote: string;
  scene: string;
  issue: string;
  suggestion: string;
}

export interface FindingList {
  /** The findings a section counts. */
  confirmed: Finding[];
  /** Weaker observations, never counted. */
  possible: string[];
}

export interface DialogueVoice {
  character: string;
  voice_description: string;
  sample_quotes: string[];
  consistency_notes: string;
}

export interface PacingEntry {
  chapter: string;
  /** "high", "medium", "low", or whatever else the service wrote. */
  tension: string;
  /** "sag", "rush", another text, or "" for no pacing problem. */
  flag: string;
  notes: string;
}

export interface ThemeEntry {
  name: string;
  /** "dominant", "secondary", "minor", or whatever else the service wrote. */
  presence: string;
  key_chapters: string[];
  gaps: string;
}

export interface ThematicAnalysis {
  coherence_notes: string;
  themes: ThemeEntry[];
}

export interface ReportSections {
  chars: CharacterAnalysis[];
  timeline: TimelineAnalysis | null;
  /** null also for a plot with neither threads nor notes. */
  plot: PlotThreadAnalysis | null;
  overall: string;
  continuityErrors: FindingList;
  dialogueVoices: DialogueVoice[];
  showTellInstances: FindingList;
  onTheNoseItems: FindingList;
  pacingMap: PacingEntry[];
  thematicAnalysis: ThematicAnalysis | null;
  deadWeightScenes: FindingList;
  povBreaks: FindingList;
}

/**
 * The column of a stored analysis that holds each section: the one list of
 * what the report is made of, which both reading a report and the export's
 * size limit go by.
 */
export const kSectionColumns = {
  chars: 'character_analyses',
  timeline: 'timeline_analysis',
  plot: 'plot_thread_analysis',
  overall: 'full_report',
  continuityErrors: 'continuity_errors',
  dialogueVoices: 'dialogue_analysis',
  showTellInstances: 'show_tell_instances',
  onTheNoseItems: 'on_the_nose_dialogue',
  pacingMap: 'pacing_map',
  thematicAnalysis: 'thematic_analysis',
  deadWeightScenes: 'dead_weight_scenes',
  povBreaks: 'pov_breaks',
} as const satisfies Record<keyof ReportSections, keyof AnalysisCache>;
