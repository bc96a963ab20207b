// One confirmed character: name, narrator badge, appearances and aliases, with
// the narrator toggle (first-person manuscripts) and the remove button. Drawn
// again only when one of its own properties changes.
import { memo } from 'react';
import { useTranslation } from 'react-i18next';
import type { Character } from '../../bridge/types';
import { appearanceText } from './appearanceText';

interface ConfirmedCharacterRowProps {
  character: Character;
  isNarrator: boolean;
  showNarratorButton: boolean;
  /** A canonical name makes that character the narrator; null clears it. */
  onSetNarrator(name: string | null): void;
  onDelete(characterId: string): void;
}

const kRowButtonStyle = { padding: '4px 10px', fontSize: 12 };

export const ConfirmedCharacterRow = memo(function ConfirmedCharacterRow({
  character,
  isNarrator,
  showNarratorButton,
  onSetNarrator,
  onDelete,
}: ConfirmedCharacterRowProps) {
  const { t } = useTranslation();
  const narratorLabel = isNarrator ? t('characters.clear_narrator') : t('characters.set_narrator');
  const narratorTooltip = isNarrator ? t('characters.narrator_clear') : t('characters.set_narrator');

  return (
    <div className="cr-confirmed-row">
      <div className="cr-confirmed-name">
        {character.canonical_name}
        {isNarrator && <span className="cr-narrator-badge">narrator</span>}
      </div>
      <div className="cr-confirmed-meta">
        {appearanceText(t, character.total_appearances, 'confirmed')}
        {character.aliases ? ` · ${character.aliases}` : null}
      </div>
      <div style={{ display: 'flex', gap: 6 }}>
        {showNarratorButton && (
          <button
            type="button"
            className={isNarrator ? 'btn btn-ghost cr-narrator-active' : 'btn btn-ghost'}
            style={kRowButtonStyle}
            title={narratorTooltip}
            onClick={() => onSetNarrator(isNarrator ? null : character.canonical_name)}
          >
            {narratorLabel}
          </button>
        )}
        <button
          type="button"
          className="btn btn-ghost"
          style={kRowButtonStyle}
          title={t('characters.remove')}
          onClick={() => onDelete(character.id)}
        >
          {t('characters.remove')}
        </button>
      </div>
    </div>
  );
});
