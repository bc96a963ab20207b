// The simulated progress of a run: the core reports none, so the pass, its
// label and its message follow only from the word count, the analysis type,
// the seconds since the run started and, once known, the manuscript's number of
// chapters. Pass 3 repeats its messages without end.
import type { AnalysisType } from '../../bridge/types';

const kAssumedWordCount = 60_000;
const kPassOneSeconds = 12;
const kMessageSeconds = 15;

interface ProgressShape {
  chunks: number;
  chapters: number;
  chaptersPerChunk: number;
  chunkSeconds: number;
  passTwoSeconds: number;
}

type ProgressKey =
  | 'analysis.pass1_label'
  | 'analysis.pass2_label'
  | 'analysis.pass2_label_deep'
  | 'analysis.pass2_label_structural'
  | 'analysis.pass3_label'
  | 'analysis.pass3_label_deep'
  | 'analysis.pass3_label_structural'
  | 'analysis.msg_mapping'
  | 'analysis.msg_guide'
  | 'analysis.msg_reading_single'
  | 'analysis.msg_reading_range'
  | 'analysis.msg_synth_1'
  | 'analysis.msg_synth_2'
  | 'analysis.msg_synth_3'
  | 'analysis.msg_synth_deep_1'
  | 'analysis.msg_synth_deep_2'
  | 'analysis.msg_synth_structural_1'
  | 'analysis.msg_synth_structural_2'
  | 'analysis.msg_synth_structural_3';

interface ProgressMessage {
  key: ProgressKey;
  values?: Record<string, number>;
}

interface ProgressAt {
  pass: 1 | 2 | 3;
  label: ProgressKey;
  message: ProgressMessage;
}

const kPassTwoLabels: Record<AnalysisType, ProgressKey> = {
  standard: 'analysis.pass2_label',
  deep: 'analysis.pass2_label_deep',
  structural: 'analysis.pass2_label_structural',
};

const kPassThreeLabels: Record<AnalysisType, ProgressKey> = {
  standard: 'analysis.pass3_label',
  deep: 'analysis.pass3_label_deep',
  structural: 'analysis.pass3_label_structural',
};

const kPassThreeMessages: Record<AnalysisType, ProgressKey[]> = {
  standard: ['analysis.msg_synth_1', 'analysis.msg_synth_2', 'analysis.msg_synth_3'],
  deep: ['analysis.msg_synth_deep_1', 'analysis.msg_synth_deep_2', 'analysis.msg_synth_2', 'analysis.msg_synth_3'],
  structural: [
    'analysis.msg_synth_structural_1',
    'analysis.msg_synth_structural_2',
    'analysis.msg_synth_structural_3',
    'analysis.msg_synth_3',
  ],
};

/**
 * The chunks, and the chapters read through them: the manuscript's own when
 * `chapterCount` is known, else the model's from the word count. A missing
 * word count counts as 60,000, and 0 stays 0.
 */
function progressShape(wordCount: number | null, type: AnalysisType, chapterCount: number | null = null): ProgressShape {
  const words = wordCount ?? kAssumedWordCount;
  const chunks = Math.max(1, Math.ceil(words / 15_000));
  const chapters = chapterCount !== null && chapterCount > 0 ? chapterCount : Math.max(4, Math.ceil(words / 3_500));
  // Math.round takes halves upwards for positive numbers.
  const chaptersPerChunk = Math.max(1, Math.round(chapters / chunks));
  const chunkSeconds = type === 'standard' ? 16 : 30;
  return { chunks, chapters, chaptersPerChunk, chunkSeconds, passTwoSeconds: chunks * chunkSeconds };
}

function readingMessage(shape: ProgressShape, secondsIntoPass: number): ProgressMessage {
  const chunk = Math.min(Math.floor(secondsIntoPass / shape.chunkSeconds), shape.chunks - 1);
  // A book of few chapters runs out of them before its last chunks, which read its last chapter.
  const first = Math.min(chunk * shape.chaptersPerChunk + 1, shape.chapters);
  const last = Math.min((chunk + 1) * shape.chaptersPerChunk, shape.chapters);
  if (first === last) return { key: 'analysis.msg_reading_single', values: { n: first, total: shape.chapters } };
  return { key: 'analysis.msg_reading_range', values: { start: first, end: last, total: shape.chapters } };
}

export function progressAt(
  wordCount: number | null,
  type: AnalysisType,
  seconds: number,
  chapterCount: number | null = null,
): ProgressAt {
  if (seconds < kPassOneSeconds) {
    return {
      pass: 1,
      label: 'analysis.pass1_label',
      message: { key: seconds < 6 ? 'analysis.msg_mapping' : 'analysis.msg_guide' },
    };
  }
  const shape = progressShape(wordCount, type, chapterCount);
  const secondsIntoPassTwo = seconds - kPassOneSeconds;
  if (secondsIntoPassTwo < shape.passTwoSeconds) {
    return { pass: 2, label: kPassTwoLabels[type], message: readingMessage(shape, secondsIntoPassTwo) };
  }
  const messages = kPassThreeMessages[type];
  const index = Math.floor((secondsIntoPassTwo - shape.passTwoSeconds) / kMessageSeconds) % messages.length;
  return { pass: 3, label: kPassThreeLabels[type], message: { key: messages[index] } };
}

type StepMark = '' | 'step-active' | 'step-done';

/** The marks of the three step bars in a pass. */
export function stepMarks(pass: 1 | 2 | 3): [StepMark, StepMark, StepMark] {
  if (pass === 1) return ['step-active', '', ''];
  if (pass === 2) return ['step-done', 'step-active', ''];
  return ['step-done', 'step-done', 'step-active'];
}
