import { describe, expect, it } from 'vitest';
import { aScene } from '../../test/recordFixtures';
import { countChapters } from './chapterCount';

const scenesOf = (chapters: (number | null)[]) =>
  chapters.map((chapter_number, position) => aScene({ id: `s${position}`, chapter_number, position }));

describe('countChapters', () => {
  it.each([
    { name: 'no scenes', chapters: [], count: 0 },
    { name: 'scenes without chapters are one chapter', chapters: [null, null], count: 1 },
    { name: 'one per chapter number, however many scenes', chapters: [1, 1, 2, 3, 3], count: 3 },
    { name: 'text before the first chapter heading is chapter 1\'s', chapters: [null, 1, 2], count: 2 },
    { name: 'before a first chapter numbered 5, it is a chapter of its own', chapters: [null, 5, 6], count: 3 },
  ])('$name', ({ chapters, count }) => expect(countChapters(scenesOf(chapters))).toBe(count));
});
