// What the analysis screen shows while it waits for a run: the simulated
// What the analysis screen shows while it waits for a run: the simulated
// passes with their message, a pulsing star, and tips typed out one by one.
// It reads only the manuscript's scenes, to name its chapters, and never ends
// by itself; the screen unmounts it.
//
// A run can last many minutes, so everything here moves on one clock read
// a few times a second: each reading that changes the view costs the window
// a repaint, where following every frame would cost most of a core.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { AnalysisType, Manuscript } from '../../bridge/types';
import {
  cursorStyle,
  fadedTextStyle,
  sameTypewriterShown,
  typewriterOf,
  typewriterShown,
  useCharacters,
  type TypewriterShown,
} from '../../components/useTypewriter';
import { useSampledClock } from '../../components/useSampledClock';
import { useStillBackground } from '../../components/useStillBackground';
import { progressAt, stepMarks } from './progressModel';
import { pulseAt, type Pulse } from './runningPulse';
import { useChapterCount } from './useChapterCount';

const kTipTiming = { typeIntervalMs: 32, restMs: 5_000, fadeMs: 500, cursorBlinkMs: 520 };
// The four-pointed star "✦" drawn in its 32 px square: points 10.5 px from
// the middle, sides curving in.
const kStarPath = 'M16 5.5Q17.25 14.75 26.5 16Q17.25 17.25 16 26.5Q14.75 17.25 5.5 16Q14.75 14.75 16 5.5Z';

/**
 * A few samples a second: eight steps of the star to a pulse, the palest
 * among them, and about nine characters of a tip to a step while one is typed.
 */
export const kProgressSampleMs = 300;
export const kPulseStepMs = kProgressSampleMs;

// A sort whose comparison answers at random, once per mount.
function shuffled(tips: readonly string[]): string[] {
  return [...tips].sort(() => Math.random() - 0.5);
}

interface Shown {
  elapsedSeconds: number;
  pulse: Pulse;
  tip: TypewriterShown;
}

const sameShown = (left: Shown, right: Shown) =>
  left.elapsedSeconds === right.elapsedSeconds &&
  left.pulse.opacity === right.pulse.opacity &&
  left.pulse.scale === right.pulse.scale &&
  sameTypewriterShown(left.tip, right.tip);

interface AnalysisProgressViewProps {
  manuscript: Manuscript | null;
  analysisType: AnalysisType;
  /** Whole seconds the run had lasted when the view mounted. */
  initialElapsed?: number;
}

export function AnalysisProgressView({ manuscript, analysisType, initialElapsed = 0 }: AnalysisProgressViewProps) {
  const { t } = useTranslation();
  const [tips] = useState(() => shuffled(t('analysis.tips', { returnObjects: true }) as string[]));
  const { characters, lengths } = useCharacters(tips);
  const chapterCount = useChapterCount(manuscript?.id ?? null);
  useStillBackground();
  const shown = useSampledClock(
    kProgressSampleMs,
    (elapsedMs): Shown => ({
      elapsedSeconds: initialElapsed + Math.floor(elapsedMs / 1_000),
      pulse: pulseAt(Math.floor(elapsedMs / kPulseStepMs) * kPulseStepMs),
      tip: typewriterShown(lengths, kTipTiming, elapsedMs),
    }),
    sameShown,
  );
  const tip = typewriterOf(characters, shown.tip);
  const progress = progressAt(manuscript?.word_count ?? null, analysisType, shown.elapsedSeconds, chapterCount);
  return (
    <div className="analysis-running">
      {/* The star is an SVG shape whose own attributes pulse: unlike an
          element's opacity or transform, or a glyph the fonts must be searched
          for at each change, they repaint only the star's square. */}
      <div className="analysis-running-icon" aria-hidden="true">
        <svg width="32" height="32" viewBox="0 0 32 32">
          <path
            d={kStarPath}
            fill="currentColor"
            fillOpacity={shown.pulse.opacity}
            transform={`translate(16 16) scale(${shown.pulse.scale}) translate(-16 -16)`}
          />
        </svg>
      </div>
      <div className="analysis-running-message">{t(progress.message.key, progress.message.values)}</div>
      <div className="analysis-running-phase">{t(progress.label)}</div>
      <div className="analysis-running-steps">
        {stepMarks(progress.pass).map((mark, index) => (
          <div key={index} className={mark ? `analysis-running-step ${mark}` : 'analysis-running-step'} />
        ))}
      </div>
      <div className="analysis-running-tip-divider" />
      <div className="analysis-running-tip" style={fadedTextStyle(tip.opacity, '--content-text-muted')}>
        {tip.typedText}
        <span className="analysis-running-cursor" style={cursorStyle(tip.cursorVisible)}>
          |
        </span>
      </div>
    </div>
  );
}
