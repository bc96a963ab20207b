// One manuscript in the library grid: title, author, pills for its word count,
// format and language, and the Open and Delete buttons. Drawn again only when
// its manuscript changes.
import { memo, type MouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import type { Manuscript } from '../../bridge/types';
import { groupDigits } from '../../components/groupDigits';

interface ManuscriptCardProps {
  manuscript: Manuscript;
  onOpen(manuscriptId: string): void;
  onDelete(event: MouseEvent<HTMLButtonElement>, manuscriptId: string): void;
}

export const ManuscriptCard = memo(function ManuscriptCard({ manuscript, onOpen, onDelete }: ManuscriptCardProps) {
  const { t } = useTranslation();
  const { title, author, word_count: wordCount, file_format: fileFormat, language_code: languageCode } = manuscript;

  // The buttons sit inside the clickable card: a click on either must not
  // also open the manuscript (Open would push a second history entry).
  const onClick = () => onOpen(manuscript.id);
  const open = (event: MouseEvent<HTMLButtonElement>) => {
    event.stopPropagation();
    onClick();
  };
  const remove = (event: MouseEvent<HTMLButtonElement>) => {
    event.stopPropagation();
    onDelete(event, manuscript.id);
  };

  return (
    <div className="card manuscript-card" onClick={onClick}>
      <div className="manuscript-card-title">{title}</div>
      <div className="manuscript-card-author">{author ?? t('library.unknown_author')}</div>
      <div className="manuscript-card-meta">
        {wordCount !== null && <span className="meta-pill">{t('library.words', { count: wordCount, wordCount: groupDigits(wordCount) })}</span>}
        {fileFormat && <span className="meta-pill neutral">.{fileFormat}</span>}
        {languageCode && <span className="meta-pill neutral">{languageCode.toUpperCase()}</span>}
      </div>
      <div className="manuscript-card-actions">
        <button type="button" className="btn btn-outline" style={{ flex: 1 }} onClick={open}>
          {t('library.open')}
        </button>
        <button type="button" className="btn btn-danger" onClick={remove}>
          {t('library.delete')}
        </button>
      </div>
    </div>
  );
});
