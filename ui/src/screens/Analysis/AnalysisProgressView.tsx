// What the analysis screen shows while it waits for a run: the simulated
// passes with their message, and tips typed out one by one. It reads only the
// manuscript's scenes, to name its chapters, and never ends by itself; the
// screen unmounts it.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { AnalysisType, Manuscript } from '../../bridge/types';
import { useTypewriter } from '../../components/useTypewriter';
import { progressAt, stepMarks } from './progressModel';
import { useChapterCount } from './useChapterCount';

export const kTipTiming = { typeIntervalMs: 32, restMs: 5_000, fadeMs: 500, cursorBlinkMs: 520 };

// A sort whose comparison answers at random, once per mount.
function shuffled(tips: readonly string[]): string[] {
  return [...tips].sort(() => Math.random() - 0.5);
}

export interface AnalysisProgressViewProps {
  manuscript: Manuscript | null;
  analysisType: AnalysisType;
  /** Whole seconds the run had lasted when the view mounted. */
  initialElapsed?: number;
}

export function AnalysisProgressView({ manuscript, analysisType, initialElapsed = 0 }: AnalysisProgressViewProps) {
  const { t } = useTranslation();
  const [elapsedSeconds, setElapsedSeconds] = useState(initialElapsed);
  const [tips] = useState(() => shuffled(t('analysis.tips', { returnObjects: true }) as string[]));
  const tip = useTypewriter(tips, kTipTiming);
  const chapterCount = useChapterCount(manuscript?.id ?? null);

  useEffect(() => {
    const tick = setInterval(() => setElapsedSeconds((seconds) => seconds + 1), 1_000);
    return () => clearInterval(tick);
  }, []);

  const progress = progressAt(manuscript?.word_count ?? null, analysisType, elapsedSeconds, chapterCount);
  const fading = tip.phase === 'fading';
  return (
    <div className="analysis-running">
      <div className="analysis-running-icon">✦</div>
      <div className="analysis-running-message">{t(progress.message.key, progress.message.values)}</div>
      <div className="analysis-running-phase">{t(progress.label)}</div>
      <div className="analysis-running-steps">
        {stepMarks(progress.pass).map((mark, index) => (
          <div key={index} className={mark ? `analysis-running-step ${mark}` : 'analysis-running-step'} />
        ))}
      </div>
      <div className="analysis-running-tip-divider" />
      <div
        className="analysis-running-tip"
        style={{ opacity: fading ? 0 : 1, transition: fading ? 'opacity 0.5s ease' : 'none' }}
      >
        {tip.typedText}
        <span
          className="analysis-running-cursor"
          style={{ opacity: tip.cursorVisible ? 1 : 0, transition: 'opacity 0.1s' }}
        >
          |
        </span>
      </div>
    </div>
  );
}
