// A manuscript's chapters as the overview groups them and the analysis's
// progress names them: one per chapter number, scenes without one together.
import type { Scene } from '../bridge/types';

/** The chapter a scene belongs to; an absent number counts as 0. */
export const chapterKey = (scene: Scene): number => scene.chapter_number ?? 0;

export function countChapters(scenes: Scene[]): number {
  return new Set(scenes.map(chapterKey)).size;
}
