// A name the import was unsure of: its snippets, and approve, merge into a
// confirmed character, or delete. Drawn again only when its own character
// changes (the review may hold hundreds).
import { memo, useContext, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { Character } from '../../bridge/types';
import { appearanceText } from './appearanceText';
import { parseSnippets } from './contextSnippets';
import { MergeTargets } from './mergeTargets';

interface PendingCharacterCardProps {
  character: Character;
  /** Whether any confirmed character is there to merge into. */
  canMerge: boolean;
  onApprove(characterId: string): void;
  onDelete(characterId: string): void;
  onMerge(sourceId: string, targetId: string): void;
}

// The merge targets' choice, in merge mode only.
function MergeTargetOptions() {
  const targets = useContext(MergeTargets);
  return targets.map((target) => (
    <option key={target.id} value={target.id}>
      {target.canonical_name}
    </option>
  ));
}

export const PendingCharacterCard = memo(function PendingCharacterCard({
  character,
  canMerge,
  onApprove,
  onDelete,
  onMerge,
}: PendingCharacterCardProps) {
  const { t } = useTranslation();
  const [isMerging, setIsMerging] = useState(false);
  // The empty text means no target chosen yet.
  const [targetId, setTargetId] = useState('');
  const snippets = useMemo(() => parseSnippets(character.context_snippets), [character.context_snippets]);

  return (
    <div className="cr-pending-card card">
      <div className="cr-pending-header">
        <div className="cr-pending-name">{character.canonical_name}</div>
        <div className="cr-pending-meta">
          {appearanceText(t, character.total_appearances, 'pending')}
          {character.aliases ? ` · ${t('characters.also', { aliases: character.aliases })}` : null}
        </div>
      </div>
      {snippets.length > 0 && (
        <div className="cr-snippets">
          {snippets.map((snippet, index) => (
            <div key={index} className="cr-snippet">
              "{snippet}"
            </div>
          ))}
        </div>
      )}
      {isMerging ? (
        <div className="cr-merge-row">
          <select className="cr-merge-select" value={targetId} onChange={(event) => setTargetId(event.target.value)}>
            <option value="">{t('characters.merge_into')}</option>
            <MergeTargetOptions />
          </select>
          <button
            type="button"
            className="btn btn-primary"
            disabled={targetId === ''}
            onClick={() => onMerge(character.id, targetId)}
          >
            {t('characters.merge')}
          </button>
          {/* Leaving merge mode keeps the choice for the next time. */}
          <button type="button" className="btn btn-ghost" onClick={() => setIsMerging(false)}>
            {t('characters.cancel')}
          </button>
        </div>
      ) : (
        <div className="cr-pending-actions">
          <button type="button" className="btn btn-primary" onClick={() => onApprove(character.id)}>
            {t('characters.approve')}
          </button>
          {canMerge && (
            <button type="button" className="btn btn-ghost" onClick={() => setIsMerging(true)}>
              {t('characters.merge_into')}
            </button>
          )}
          <button type="button" className="btn btn-danger" onClick={() => onDelete(character.id)}>
            {t('characters.delete')}
          </button>
        </div>
      )}
    </div>
  );
});
