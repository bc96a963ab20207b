// The overview's four reads, sent together on entry and again when the route's
// id changes. Their replies are kept only when all four succeed, so the screen
// never shows a manuscript with a part of its data missing.
import { useEffect, useState } from 'react';
import { getCharacters, getManuscript, getSceneCharacters, getScenes } from '../../bridge/commands';
import { rejectionText } from '../../bridge/rejectionText';
import type { Character, Manuscript, Scene, SceneCharacter } from '../../bridge/types';

interface OverviewData {
  manuscript: Manuscript | null;
  scenes: Scene[];
  characters: Character[];
  links: SceneCharacter[];
}

const isRejected = (reply: PromiseSettledResult<unknown>): reply is PromiseRejectedResult =>
  reply.status === 'rejected';

const kEmpty: OverviewData = { manuscript: null, scenes: [], characters: [], links: [] };

export function useOverviewData(id: string | undefined) {
  const [data, setData] = useState<OverviewData>(kEmpty);
  const [isLoading, setIsLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    if (!id) return;
    // Replies for an id the screen has since left are dropped.
    let current = true;
    setIsLoading(true);
    void Promise.allSettled([getManuscript(id), getScenes(id), getCharacters(id), getSceneCharacters(id)]).then(
      ([manuscript, scenes, characters, links]) => {
        if (!current) return;
        if (
          manuscript.status === 'fulfilled' &&
          scenes.status === 'fulfilled' &&
          characters.status === 'fulfilled' &&
          links.status === 'fulfilled'
        ) {
          setData({ manuscript: manuscript.value, scenes: scenes.value, characters: characters.value, links: links.value });
          setError(null);
        } else {
          // The first failure in the order the reads were sent.
          const failure = [manuscript, scenes, characters, links].find(isRejected);
          setError(rejectionText(failure?.reason));
        }
        setIsLoading(false);
      },
    );
    return () => {
      current = false;
    };
  }, [id]);

  // After a save the screen's own copy changes; nothing is read again.
  const updateManuscript = (id: string, change: Partial<Manuscript>) =>
    setData((held) => (held.manuscript?.id === id ? { ...held, manuscript: { ...held.manuscript, ...change } } : held));

  return { ...data, isLoading, error, setError, updateManuscript };
}
