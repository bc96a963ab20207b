// One stored analysis on screen: the sections every type has, then those of
// its type, and under a standard report the advice to run a deep analysis.
// The record is read afresh for each record shown; a section that is not JSON
// throws here, for the screen's error boundary to catch. A report may hold
// hundreds of characters: their cards are drawn a block at a time.
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import type { AnalysisCache } from '../../bridge/types';
import { LazyBlocks } from '../../components/LazyBlocks';
import { parseReport } from '../../report/parseReport';
import type { CharacterAnalysis } from '../../report/reportSections';
import { reportKind } from '../../report/reportValues';
import { DeepRecommendation } from './DeepRecommendation';
import { DialogueVoiceCard } from './DialogueVoiceCard';
import { FindingsSection } from './FindingsSection';
import { OverallCard } from './OverallCard';
import { PacingMapSection } from './PacingMapSection';
import { ReportCharacterCard } from './ReportCharacterCard';
import { ThematicSection } from './ThematicSection';
import { TimelinePlotGrid } from './TimelinePlotGrid';

const kCharacterBlock = 40;
// Four cards to a row, about 200 px a row, for a block not drawn yet.
const estimateCardsHeight = (cards: readonly CharacterAnalysis[]) => Math.ceil(cards.length / 4) * 200;

interface ReportViewProps {
  cache: AnalysisCache;
  /** The manuscript's language, in which the analysis service wrote the report. */
  language: string | null;
  onRunDeep: () => void;
  deepAlreadyExists: boolean;
  structuralAlreadyExists: boolean;
}

export function ReportView({ cache, language, onRunDeep, deepAlreadyExists, structuralAlreadyExists }: ReportViewProps) {
  const { t } = useTranslation();
  const sections = useMemo(() => parseReport(cache), [cache]);
  const kind = reportKind(cache.analysis_type);
  const deep = kind === 'deep';
  const structural = kind === 'structural';
  const recommendDeep = kind === 'standard' && cache.deep_recommended && !deepAlreadyExists && !structuralAlreadyExists;
  return (
    <div className="analysis-report" lang={language ?? undefined}>
      <OverallCard overall={sections.overall} generatedAt={cache.generated_at} />
      {sections.chars.length > 0 && (
        <section>
          <h2 className="section-heading">{t('analysis.report_characters', { count: String(sections.chars.length) })}</h2>
          <div className="analysis-char-grid">
            <LazyBlocks
              items={sections.chars}
              blockSize={kCharacterBlock}
              estimateHeight={estimateCardsHeight}
              render={(char: CharacterAnalysis, index) => <ReportCharacterCard key={index} char={char} />}
            />
          </div>
        </section>
      )}
      <TimelinePlotGrid timeline={sections.timeline} plot={sections.plot} />
      {deep && <FindingsSection kind="continuity" findings={sections.continuityErrors} />}
      {(deep || structural) && sections.dialogueVoices.length > 0 && (
        <section>
          <h2 className="section-heading">
            {t('analysis.report_dialogue', { count: String(sections.dialogueVoices.length) })}
          </h2>
          <div className="analysis-char-grid">
            {sections.dialogueVoices.map((voice, index) => (
              <DialogueVoiceCard key={index} voice={voice} />
            ))}
          </div>
        </section>
      )}
      {deep && <FindingsSection kind="show_tell" findings={sections.showTellInstances} />}
      {deep && <FindingsSection kind="on_the_nose" findings={sections.onTheNoseItems} />}
      {structural && sections.pacingMap.length > 0 && <PacingMapSection entries={sections.pacingMap} />}
      {structural && sections.thematicAnalysis && <ThematicSection thematic={sections.thematicAnalysis} />}
      {structural && <FindingsSection kind="dead_weight" findings={sections.deadWeightScenes} />}
      {structural && <FindingsSection kind="pov_breaks" findings={sections.povBreaks} />}
      {recommendDeep && <DeepRecommendation onRunDeep={onRunDeep} />}
    </div>
  );
}
