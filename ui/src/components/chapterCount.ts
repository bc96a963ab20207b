// A manuscript's chapters as the overview counts them, the analysis's progress
// names them and the analysis request sends them: one per chapter number, a
// scene without one (text before the first chapter heading) in chapter 1.
import type { Scene } from '../bridge/types';

/** The chapter by which the overview groups a scene; an absent number counts as 0. */
export const chapterKey = (scene: Scene): number => scene.chapter_number ?? 0;

/** The chapter the analysis request puts a scene in. */
const analysedChapter = (scene: Scene): number => scene.chapter_number ?? 1;

export function countChapters(scenes: Scene[]): number {
  return new Set(scenes.map(analysedChapter)).size;
}
