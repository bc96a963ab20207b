import { describe, expect, it } from 'vitest';
import { aLink, aScene } from '../../../test/recordFixtures';
import type { Scene } from '../../bridge/types';
import { chapterColor } from './chapterColor';
import { groupScenesByChapter } from './groupScenesByChapter';

const scene = (id: string, chapter: number | null, position: number | null, words: number | null = null): Scene =>
  aScene({ id, chapter_number: chapter, position, word_count: words });

describe('groupScenesByChapter', () => {
  it.each([
    {
      name: 'scenes without chapter numbers make one unlabelled group',
      scenes: [scene('a', null, 1), scene('b', null, 0)],
      groups: [{ key: 0, number: null, color: '#7c5cdb', ids: ['b', 'a'] }],
    },
    {
      name: 'unlabelled scenes come before chapters 1 and 2',
      scenes: [scene('c2', 2, 5), scene('c1', 1, 3), scene('u', null, 9)],
      groups: [
        { key: 0, number: null, color: '#7c5cdb', ids: ['u'] },
        { key: 1, number: 1, color: '#d9774a', ids: ['c1'] },
        { key: 2, number: 2, color: '#3e9e68', ids: ['c2'] },
      ],
    },
    {
      name: 'a group of key 0 whose first scene stores 0 is chapter 0',
      scenes: [scene('zero', 0, 1), scene('none', null, 2)],
      groups: [{ key: 0, number: 0, color: '#7c5cdb', ids: ['zero', 'none'] }],
    },
    {
      name: 'a group of key 0 whose first scene stores nothing stays unlabelled',
      scenes: [scene('zero', 0, 2), scene('none', null, 1)],
      groups: [{ key: 0, number: null, color: '#7c5cdb', ids: ['none', 'zero'] }],
    },
    {
      name: 'a chapter interleaved with another still makes one group, in position order',
      scenes: [scene('3a', 3, 1), scene('2b', 2, 4), scene('3b', 3, 3), scene('2a', 2, 2)],
      groups: [
        { key: 2, number: 2, color: '#3e9e68', ids: ['2a', '2b'] },
        { key: 3, number: 3, color: '#4a7ec8', ids: ['3a', '3b'] },
      ],
    },
    {
      name: 'equal positions keep the order received; no position counts as 0',
      scenes: [scene('late', 1, 1), scene('first', 1, 0), scene('second', 1, null), scene('third', 1, 0)],
      groups: [{ key: 1, number: 1, color: '#d9774a', ids: ['first', 'second', 'third', 'late'] }],
    },
    {
      name: 'chapters 10 apart sort by number, not as text',
      scenes: [scene('ten', 10, 1), scene('nine', 9, 2)],
      groups: [
        { key: 9, number: 9, color: '#3e7a9e', ids: ['nine'] },
        { key: 10, number: 10, color: '#6e3edb', ids: ['ten'] },
      ],
    },
  ])('$name', ({ scenes, groups }) => {
    const received = scenes.map((entry) => ({ ...entry }));
    const result = groupScenesByChapter(scenes, []);
    expect(result.map(({ key, number, color, scenes: members }) => ({ key, number, color, ids: members.map((member) => member.id) }))).toStrictEqual(groups);
    expect(scenes).toStrictEqual(received);
  });

  it('sums the words of a group, an absent count adding 0', () => {
    const groups = groupScenesByChapter([scene('a', 1, 1, 1200), scene('b', 1, 2, null), scene('c', 2, 3, 0)], []);
    expect(groups.map((group) => group.wordCount)).toStrictEqual([1200, 0]);
  });

  it('lists each linked name once per chapter, in scene order', () => {
    const scenes = [scene('s1', 1, 1), scene('s2', 1, 2), scene('s3', 2, 3), scene('s0', 1, 0)];
    // The core does not order the links within one scene: only scene order is checked.
    const links = [aLink('s2', 'Mara'), aLink('s2', 'Jon'), aLink('s1', 'Mara'), aLink('s3', 'Mara'), aLink('s0', 'Ilse')];
    const [first, second] = groupScenesByChapter(scenes, links);
    expect(first.characterNames[0]).toBe('Ilse');
    expect(first.characterNames[1]).toBe('Mara');
    expect([...first.characterNames].sort()).toStrictEqual(['Ilse', 'Jon', 'Mara']);
    expect(second.characterNames).toStrictEqual(['Mara']);
  });

  it('gives no groups for no scenes', () => {
    expect(groupScenesByChapter([], [aLink('gone', 'Mara')])).toStrictEqual([]);
  });
});

describe('chapterColor', () => {
  it.each([
    { chapter: null, color: '#7c5cdb' },
    { chapter: 0, color: '#7c5cdb' },
    { chapter: 1, color: '#d9774a' },
    { chapter: 11, color: '#a05c2a' },
    { chapter: 12, color: '#7c5cdb' },
    { chapter: 13, color: '#d9774a' },
    { chapter: -1, color: '#a05c2a' },
  ])('chapter $chapter is $color', ({ chapter, color }) => {
    expect(chapterColor(chapter)).toBe(color);
  });
});
