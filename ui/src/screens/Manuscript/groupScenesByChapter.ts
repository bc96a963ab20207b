// Gathers a manuscript's scenes into one group per chapter for the overview's
// structure section, with each group's colour, words and linked names.
import type { Scene, SceneCharacter } from '../../bridge/types';
import { chapterKey } from '../../components/chapterCount';
import { chapterColor } from './chapterColor';

export interface ChapterGroup {
  /** The chapter number the group's scenes share; absent counts as 0. */
  key: number;
  /** The first scene's chapter number as stored: may be absent, may be 0. */
  number: number | null;
  color: string;
  /** In ascending position. */
  scenes: Scene[];
  wordCount: number;
  /** Distinct names linked to the group's scenes, in the order first met. */
  characterNames: string[];
}

function namesBySceneId(links: SceneCharacter[]): Map<string, string[]> {
  const names = new Map<string, string[]>();
  for (const link of links) {
    const list = names.get(link.scene_id);
    if (list) list.push(link.canonical_name);
    else names.set(link.scene_id, [link.canonical_name]);
  }
  return names;
}

function distinctNames(scenes: Scene[], names: Map<string, string[]>): string[] {
  const seen = new Set<string>();
  for (const scene of scenes) {
    for (const name of names.get(scene.id) ?? []) seen.add(name);
  }
  return [...seen];
}

export function groupScenesByChapter(scenes: Scene[], links: SceneCharacter[]): ChapterGroup[] {
  const names = namesBySceneId(links);
  // Array sort is stable: scenes of equal position keep the order received.
  const sorted = [...scenes].sort((a, b) => (a.position ?? 0) - (b.position ?? 0));

  // A chapter whose scenes are interleaved with another's still gets one group.
  const scenesByKey = new Map<number, Scene[]>();
  for (const scene of sorted) {
    const key = chapterKey(scene);
    const group = scenesByKey.get(key);
    if (group) group.push(scene);
    else scenesByKey.set(key, [scene]);
  }

  return [...scenesByKey.entries()]
    .sort(([a], [b]) => a - b)
    .map(([key, groupScenes]) => {
      const number = groupScenes[0].chapter_number;
      return {
        key,
        number,
        color: chapterColor(number),
        scenes: groupScenes,
        wordCount: groupScenes.reduce((sum, scene) => sum + (scene.word_count ?? 0), 0),
        characterNames: distinctNames(groupScenes, names),
      };
    });
}
