// One character of the overview: name, archetype and how often it appears.
import { memo } from 'react';
import { useTranslation } from 'react-i18next';
import type { Character } from '../../bridge/types';

export const CharacterCard = memo(function CharacterCard({ character }: { character: Character }) {
  const { t } = useTranslation();
  const appearances = character.total_appearances ?? 0;
  return (
    <div className="card character-card">
      {/* The name may be cut with an ellipsis: the tooltip carries it whole. */}
      <div className="character-name" title={character.canonical_name}>
        {character.canonical_name}
      </div>
      {character.archetype && <div className="character-archetype">{character.archetype}</div>}
      <div className="character-appearances">
        {appearances > 0 ? t('manuscript.appearance', { count: appearances }) : t('manuscript.from_sheet')}
      </div>
    </div>
  );
});
