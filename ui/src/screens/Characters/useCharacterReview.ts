// The character review's own copy of the manuscript and its characters: loaded
// once on entry, then changed the way the core changed the stored data after
// each command that succeeded. Nothing is read again while the screen shows.
import { useCallback, useEffect, useState } from 'react';
import {
  addCharacter,
  approveCharacter,
  deleteCharacter,
  getCharacters,
  getManuscript,
  mergeCharacters,
  setNarrator,
} from '../../bridge/commands';
import { rejectionText } from '../../bridge/rejectionText';
import type { Character, Manuscript } from '../../bridge/types';
import { withAdded, withApproved, withMerged, withoutCharacter } from './characterListChanges';

interface CharacterReview {
  manuscript: Manuscript | null;
  characters: Character[];
  isLoading: boolean;
  error: string | null;
  dismissError(): void;
  handleApprove(characterId: string): Promise<void>;
  handleDelete(characterId: string): Promise<void>;
  handleMerge(sourceId: string, targetId: string): Promise<void>;
  handleAdd(name: string, aliases: string): Promise<void>;
  handleSetNarrator(name: string | null): Promise<void>;
}

export function useCharacterReview(manuscriptId: string | undefined): CharacterReview {
  const [manuscript, setManuscript] = useState<Manuscript | null>(null);
  const [characters, setCharacters] = useState<Character[]>([]);
  const [isLoading, setIsLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    if (!manuscriptId) return;
    let current = true;
    // Both reads go out together; their results are kept only when both succeed.
    void Promise.allSettled([getManuscript(manuscriptId), getCharacters(manuscriptId)]).then(
      ([manuscriptRead, charactersRead]) => {
        if (!current) return;
        if (manuscriptRead.status === 'rejected') setError(rejectionText(manuscriptRead.reason));
        else if (charactersRead.status === 'rejected') setError(rejectionText(charactersRead.reason));
        else {
          setManuscript(manuscriptRead.value ?? null);
          setCharacters(charactersRead.value);
        }
        setIsLoading(false);
      },
    );
    return () => {
      current = false;
    };
  }, [manuscriptId]);

  // Runs a command and, once it has succeeded, applies its change. A failure
  // leaves the copy as it was and shows the core's text; it is not handed on,
  // so a caller's own clean-up (the add form's) runs either way.
  const run = useCallback(async <Reply>(command: () => Promise<Reply>, applyChange: (reply: Reply) => void) => {
    let reply: Reply;
    try {
      reply = await command();
    } catch (reason) {
      setError(rejectionText(reason));
      return;
    }
    applyChange(reply);
  }, []);

  const handleApprove = useCallback(
    (characterId: string) =>
      run(
        () => approveCharacter(characterId),
        () => setCharacters((list) => withApproved(list, characterId)),
      ),
    [run],
  );

  const handleDelete = useCallback(
    (characterId: string) =>
      run(
        () => deleteCharacter(characterId),
        () => setCharacters((list) => withoutCharacter(list, characterId)),
      ),
    [run],
  );

  const handleMerge = useCallback(
    (sourceId: string, targetId: string) =>
      run(
        () => mergeCharacters(sourceId, targetId),
        () => setCharacters((list) => withMerged(list, sourceId, targetId)),
      ),
    [run],
  );

  const handleAdd = useCallback(
    async (name: string, aliases: string) => {
      if (!manuscriptId) return;
      await run(
        () => addCharacter(manuscriptId, name.trim(), aliases.trim() || null),
        (added) => setCharacters((list) => withAdded(list, added)),
      );
    },
    [manuscriptId, run],
  );

  const handleSetNarrator = useCallback(
    async (name: string | null) => {
      if (!manuscriptId) return;
      await run(
        () => setNarrator(manuscriptId, name),
        () => setManuscript((current) => (current ? { ...current, narrator_name: name } : current)),
      );
    },
    [manuscriptId, run],
  );

  const dismissError = useCallback(() => setError(null), []);

  return {
    manuscript,
    characters,
    isLoading,
    error,
    dismissError,
    handleApprove,
    handleDelete,
    handleMerge,
    handleAdd,
    handleSetNarrator,
  };
}
