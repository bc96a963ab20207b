// What the analysis screen shows while it waits for a run: the simulated
// passes with their message, a pulsing star, and tips typed out one by one.
// It calls nothing and never ends by itself; the screen unmounts it.
//
// A run can last many minutes, so everything here moves on one clock read
// a few times a second: each reading that changes the view costs the window
// a repaint, where following every frame would cost most of a core.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { AnalysisType, Manuscript } from '../../bridge/types';
import {
  sameTypewriterShown,
  typewriterOf,
  typewriterShown,
  useCharacters,
  type TypewriterShown,
} from '../../components/useTypewriter';
import { useSampledClock } from '../../components/useSampledClock';
import { progressAt, stepMarks } from './progressModel';
import { pulseAt, type Pulse } from './runningPulse';

export const kTipTiming = { typeIntervalMs: 32, restMs: 5_000, fadeMs: 500, cursorBlinkMs: 520 };
/** 16 samples to a pulse, the palest among them; about five characters of a tip to a sample. */
export const kProgressSampleMs = 150;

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

export interface AnalysisProgressViewProps {
  manuscript: Manuscript | null;
  analysisType: AnalysisType;
  /** Whole seconds the run had lasted when the view mounted. */
  initialElapsed?: number;
}

export function AnalysisProgressView({ manuscript, analysisType, initialElapsed = 0 }: AnalysisProgressViewProps) {
  const { t } = useTranslation();
  const [tips] = useState(() => shuffled(t('analysis.tips', { returnObjects: true }) as string[]));
  const { characters, lengths } = useCharacters(tips);
  const shown = useSampledClock(
    kProgressSampleMs,
    (elapsedMs): Shown => ({
      elapsedSeconds: initialElapsed + Math.floor(elapsedMs / 1_000),
      pulse: pulseAt(elapsedMs),
      tip: typewriterShown(lengths, kTipTiming, elapsedMs),
    }),
    sameShown,
  );
  const tip = typewriterOf(characters, shown.tip);
  const progress = progressAt(manuscript?.word_count ?? null, analysisType, shown.elapsedSeconds);
  return (
    <div className="analysis-running">
      <div
        className="analysis-running-icon"
        style={{ opacity: shown.pulse.opacity, transform: `scale(${shown.pulse.scale})` }}
      >
        ✦
      </div>
      <div className="analysis-running-message">{t(progress.message.key, progress.message.values)}</div>
      <div className="analysis-running-phase">{t(progress.label)}</div>
      <div className="analysis-running-steps">
        {stepMarks(progress.pass).map((mark, index) => (
          <div key={index} className={mark ? `analysis-running-step ${mark}` : 'analysis-running-step'} />
        ))}
      </div>
      <div className="analysis-running-tip-divider" />
      <div className="analysis-running-tip" style={{ opacity: tip.opacity }}>
        {tip.typedText}
        <span className="analysis-running-cursor" style={{ opacity: tip.cursorVisible ? 1 : 0 }}>
          |
        </span>
      </div>
    </div>
  );
}
