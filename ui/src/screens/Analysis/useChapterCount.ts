// The number of chapters of the manuscript being analysed, read once when the
// progress view mounts, so that the chapters it reads out are the book's own.
// Null until the scenes have come, and when they cannot be read: the view then
// keeps to the chapters its model derives from the word count.
import { useEffect, useState } from 'react';
import { getScenes } from '../../bridge/commands';
import { countChapters } from '../../components/chapterCount';

export function useChapterCount(manuscriptId: string | null): number | null {
  const [count, setCount] = useState<number | null>(null);
  useEffect(() => {
    if (manuscriptId === null) return undefined;
    let current = true;
    getScenes(manuscriptId).then(
      (scenes) => {
        if (current) setCount(countChapters(scenes));
      },
      () => undefined,
    );
    // A reply that comes after the view is gone, or for another manuscript, is dropped.
    return () => {
      current = false;
    };
  }, [manuscriptId]);
  return count;
}
