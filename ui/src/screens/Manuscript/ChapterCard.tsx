// One chapter of the overview's structure: label, scene and word counts, its
// share of the manuscript's words, its scenes and the characters linked to them.
import { memo, type CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { groupDigits } from '../../components/groupDigits';
import type { ChapterGroup } from './groupScenesByChapter';
import { wordCountInSentence } from './wordCountInSentence';

interface ChapterCardProps {
  chapter: ChapterGroup;
  totalWords: number;
}

// The share is not rounded: the bar is as wide as the exact fraction.
function wordShare(wordCount: number, totalWords: number): number {
  return totalWords > 0 ? (wordCount / totalWords) * 100 : 0;
}

export const ChapterCard = memo(function ChapterCard({ chapter, totalWords }: ChapterCardProps) {
  const { t, i18n } = useTranslation();
  const { number, color, scenes, wordCount, characterNames } = chapter;
  const label = number !== null ? t('manuscript.chapter', { n: String(number) }) : t('manuscript.chapter_unlabelled');

  return (
    <div className="chapter-card card">
      <div className="chapter-card-inner">
        <div className="chapter-card-accent" style={{ background: color }} />
        <div className="chapter-card-body">
          <div className="chapter-card-top">
            <span className="chapter-card-label">{label}</span>
            <span className="chapter-card-meta">
              <span>
                {scenes.length} {t('manuscript.scene', { count: scenes.length })}
              </span>
              <span className="chapter-meta-sep" aria-hidden="true">
                ·
              </span>
              <span>{wordCountInSentence(groupDigits(wordCount), t('manuscript.stat_words'), i18n.language)}</span>
            </span>
          </div>
          <div className="chapter-wc-track">
            <div className="chapter-wc-fill" style={{ width: `${wordShare(wordCount, totalWords)}%`, background: color }} />
          </div>
          <div className="chapter-scene-list">
            {scenes.map((scene, index) => {
              const ordinal = index + 1;
              return (
                <div className="chapter-scene-row" key={scene.id}>
                  <span className="chapter-scene-num">{ordinal}</span>
                  <div className="chapter-scene-body">
                    <span className="chapter-scene-title">{scene.title || `Scene ${scene.scene_number ?? ordinal}`}</span>
                    {scene.synopsis && <span className="chapter-scene-synopsis">{scene.synopsis}</span>}
                  </div>
                  {scene.word_count !== null && <span className="chapter-scene-wc">{groupDigits(scene.word_count)} w</span>}
                </div>
              );
            })}
          </div>
          {characterNames.length > 0 && (
            <div className="chapter-chars">
              {characterNames.map((name) => (
                <span key={name} className="chapter-char-tag" style={{ '--chapter-colour': color } as CSSProperties}>
                  {name}
                </span>
              ))}
            </div>
          )}
        </div>
      </div>
    </div>
  );
});
