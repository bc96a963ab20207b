// The overview of one manuscript: title and author (both editable in place),
// its counts, one card per chapter with its scenes and linked characters, and
// its characters; buttons lead on to the character review and the analysis.
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate, useParams } from 'react-router';
import { updateManuscript } from '../../bridge/commands';
import type { Character } from '../../bridge/types';
import { rejectionText } from '../../bridge/rejectionText';
import { countChapters } from '../../components/chapterCount';
import { groupDigits } from '../../components/groupDigits';
import { LazyBlocks } from '../../components/LazyBlocks';
import { LoadingState } from '../../components/LoadingState';
import { ChapterCard } from './ChapterCard';
import { CharacterCard } from './CharacterCard';
import { groupScenesByChapter, type ChapterGroup } from './groupScenesByChapter';
import { InlineEditableText } from './InlineEditableText';
import { StatBlock } from './StatBlock';
import { useInlineEdit } from './useInlineEdit';
import { useOverviewData } from './useOverviewData';
import './manuscript.css';

// A long manuscript is drawn a block at a time as the writer scrolls; a
// block not drawn yet is a box of about its height (CSS pixels).
const kChapterBlock = 8;
const estimateChaptersHeight = (chapters: readonly ChapterGroup[]) =>
  chapters.reduce((sum, chapter) => sum + 106 + 29 * chapter.scenes.length + 23 * Math.ceil(chapter.characterNames.length / 16), 0);
const kCharacterBlock = 60;
const estimateCharactersHeight = (characters: readonly Character[]) => Math.ceil(characters.length / 6) * 84;

export function ManuscriptPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { id } = useParams();
  const overview = useOverviewData(id);
  const { manuscript, scenes, characters, links, setError } = overview;

  async function saveTitle(text: string) {
    if (!manuscript || !id) return;
    const title = text.trim();
    if (title === '' || title === manuscript.title) return;
    try {
      await updateManuscript(id, title, manuscript.author);
      overview.updateManuscript(id, { title });
    } catch (reason) {
      setError(rejectionText(reason));
    }
  }

  async function saveAuthor(text: string) {
    if (!manuscript || !id) return;
    const author = text.trim();
    if (author === (manuscript.author ?? '')) return;
    const sent = author === '' ? null : author;
    try {
      await updateManuscript(id, manuscript.title, sent);
      overview.updateManuscript(id, { author: sent });
    } catch (reason) {
      setError(rejectionText(reason));
    }
  }

  const titleEdit = useInlineEdit(saveTitle);
  const authorEdit = useInlineEdit(saveAuthor);
  // Worked out again only when the loaded data changes, not at each edit.
  const groups = useMemo(() => groupScenesByChapter(scenes, links), [scenes, links]);
  // Not the number of cards: text before the first chapter heading has a card
  // of its own but belongs to chapter 1, as the analysis reads it.
  const chapterCount = useMemo(() => countChapters(scenes), [scenes]);

  if (overview.isLoading) return <LoadingState />;

  if (overview.error !== null || !manuscript) {
    return (
      <div className="page-body">
        <div className="error-banner" role="alert">
          {overview.error ?? t('manuscript.not_found')}
        </div>
        <button type="button" className="btn btn-ghost" onClick={() => navigate('/library')}>
          {t('manuscript.back_library')}
        </button>
      </div>
    );
  }


  const totalWords = manuscript.word_count ?? scenes.reduce((sum, scene) => sum + (scene.word_count ?? 0), 0);

  return (
    <>
      <div className="page-header">
        <div style={{ flex: 1, minWidth: 0, marginRight: 24 }}>
          <div className="breadcrumb">
            <Link className="breadcrumb-link" to="/library">
              {t('nav.library')}
            </Link>
          </div>
          <InlineEditableText
            edit={titleEdit}
            shown={manuscript.title}
            current={manuscript.title}
            displayClassName="page-title"
            fieldClassName="inline-edit-title"
            heading
          />
          <InlineEditableText
            edit={authorEdit}
            shown={manuscript.author ?? t('manuscript.unknown_author')}
            current={manuscript.author ?? ''}
            displayClassName="page-subtitle"
            fieldClassName="inline-edit-author"
          />
        </div>
        <div style={{ display: 'flex', gap: 8 }}>
          <button type="button" className="btn btn-ghost" onClick={() => navigate(`/manuscript/${manuscript.id}/characters`)}>
            {t('manuscript.btn_characters')}
          </button>
          <button type="button" className="btn btn-primary" onClick={() => navigate(`/manuscript/${manuscript.id}/analysis`)}>
            {t('manuscript.btn_analyse')}
          </button>
        </div>
      </div>
      <div className="page-body">
        <div className="detail-stats">
          <StatBlock label={t('manuscript.stat_words')} value={groupDigits(totalWords)} />
          <StatBlock label={t('manuscript.stat_chapters')} value={String(chapterCount)} />
          <StatBlock label={t('manuscript.stat_scenes')} value={String(scenes.length)} />
          <StatBlock label={t('manuscript.stat_characters')} value={String(characters.length)} />
          {manuscript.language_code && (
            <StatBlock label={t('manuscript.stat_language')} value={manuscript.language_code.toUpperCase()} small />
          )}
        </div>
        {groups.length > 0 && (
          <>
            <div className="section-heading">{t('manuscript.section_structure')}</div>
            <div className="chapter-list" style={{ marginBottom: 32 }}>
              <LazyBlocks
                items={groups}
                blockSize={kChapterBlock}
                estimateHeight={estimateChaptersHeight}
                render={(group: ChapterGroup) => <ChapterCard key={group.key} chapter={group} totalWords={totalWords} />}
              />
            </div>
          </>
        )}
        {characters.length > 0 && (
          <>
            <div className="section-heading">
              {t('manuscript.section_characters', { count: String(characters.length) })}
            </div>
            <div className="character-grid">
              <LazyBlocks
                items={characters}
                blockSize={kCharacterBlock}
                estimateHeight={estimateCharactersHeight}
                render={(character: Character) => <CharacterCard key={character.id} character={character} />}
              />
            </div>
          </>
        )}
      </div>
    </>
  );
}
