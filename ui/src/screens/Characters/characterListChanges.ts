// How the screen's copy of the character list follows a command that the core
// has carried out. Each change is applied to the list held when the answer
// arrives, and keeps every remaining character in its place.
import type { Character } from '../../bridge/types';

// Approving confirms the character and drops its snippets, as the core does.
export function withApproved(list: Character[], characterId: string): Character[] {
  return list.map((character) =>
    character.id === characterId ? { ...character, nlp_verified: true, context_snippets: null } : character,
  );
}

export function withoutCharacter(list: Character[], characterId: string): Character[] {
  return list.filter((character) => character.id !== characterId);
}

// The source leaves; the target, in its old place, adds the source's
// appearances (an absent count as 0) and counts as confirmed. Its name and
// aliases stay as they were: the core does not fold the source's name in.
export function withMerged(list: Character[], sourceId: string, targetId: string): Character[] {
  const source = list.find((character) => character.id === sourceId);
  const sourceCount = source?.total_appearances ?? 0;
  return list
    .filter((character) => character.id !== sourceId)
    .map((character) =>
      character.id === targetId
        ? { ...character, total_appearances: (character.total_appearances ?? 0) + sourceCount, nlp_verified: true }
        : character,
    );
}

// A character added by hand heads the list.
export function withAdded(list: Character[], added: Character): Character[] {
  return [added, ...list];
}
