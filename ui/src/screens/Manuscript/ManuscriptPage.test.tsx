import { act, fireEvent, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { createFakeIpc, installFakeIpc, type FakeHandler, type FakeIpc } from '../../bridge/fakeBridge';
import { heldReply } from '../../../test/heldReply';
import { aCharacter, aLink, aManuscript, aScene } from '../../../test/recordFixtures';
import type { Manuscript } from '../../bridge/types';
import { ManuscriptPage } from './ManuscriptPage';

let ipc: FakeIpc;

function Landed() {
  return <div data-testid="landed">{useLocation().pathname}</div>;
}

function renderOverview(id = 'm1') {
  return render(
    <MemoryRouter initialEntries={[`/manuscript/${id}`]}>
      <Routes>
        <Route path="/manuscript/:id" element={<ManuscriptPage />} />
        <Route path="*" element={<Landed />} />
      </Routes>
    </MemoryRouter>,
  );
}

const settle = () => act(async () => {});
const text = (selector: string) => document.querySelector(selector)?.textContent;
const texts = (selector: string, within: ParentNode = document) =>
  [...within.querySelectorAll(selector)].map((element) => element.textContent);
const stats = () =>
  [...document.querySelectorAll('.stat-block')].map((block) => [block.querySelector('.stat-label')?.textContent, block.querySelector('.stat-value')?.textContent]);

const tide = aManuscript({ id: 'm1', title: 'Tide', author: 'Mara Vell', word_count: 4000, language_code: 'en' });

// Rows of a table may name different commands: a command a row leaves out keeps its default.
function serve(overrides: Partial<Record<string, FakeHandler>> = {}) {
  const given = Object.entries(overrides).filter((entry): entry is [string, FakeHandler] => entry[1] !== undefined);
  ipc = installFakeIpc(
    createFakeIpc({
      get_manuscript: () => tide,
      get_scenes: () => [],
      get_characters: () => [],
      get_scene_characters: () => [],
      update_manuscript: () => null,
      ...Object.fromEntries(given),
    }),
  );
}

beforeEach(() => {
  vi.useFakeTimers();
  serve();
});

afterEach(async () => {
  vi.useRealTimers();
  await i18next.changeLanguage('en');
});

describe('loading', () => {
  it('sends the four reads at once and shows only a spinner until all have answered', async () => {
    const scenes = heldReply<unknown>();
    serve({ get_scenes: () => scenes.promise });
    renderOverview();
    await settle();
    expect(ipc.calls.map((call) => [call.cmd, call.args])).toStrictEqual([
      ['get_manuscript', { id: 'm1' }],
      ['get_scenes', { manuscriptId: 'm1' }],
      ['get_characters', { manuscriptId: 'm1' }],
      ['get_scene_characters', { manuscriptId: 'm1' }],
    ]);
    expect(document.querySelector('.empty-state .spinner')).not.toBeNull();
    expect(document.querySelector('.page-header')).toBeNull();
    await act(async () => scenes.resolve([]));
    expect(text('.page-title')).toBe('Tide');
  });

  it.each([
    {
      name: 'one failing read shows its text and nothing else',
      overrides: { get_characters: () => Promise.reject('Not authenticated') },
      banner: 'Not authenticated',
    },
    {
      name: 'two failing reads show the first one sent',
      overrides: {
        get_scenes: () => new Promise((_, reject) => setTimeout(() => reject('disk I/O error'), 10)),
        get_scene_characters: () => Promise.reject('database is locked'),
      },
      banner: 'disk I/O error',
    },
    { name: 'an unknown id is not found', overrides: { get_manuscript: () => null }, banner: 'Manuscript not found.' },
  ])('$name', async ({ overrides, banner }) => {
    serve(overrides);
    renderOverview();
    await act(() => vi.runAllTimersAsync());
    expect(text('.error-banner')).toBe(banner);
    expect(document.querySelector('.page-header, .detail-stats')).toBeNull();
    await act(async () => fireEvent.click(screen.getByText('← Back to Library')));
    expect(screen.getByTestId('landed').textContent).toBe('/library');
  });
});

describe('content', () => {
  const scenes = [
    aScene({ id: 's1', chapter_number: 1, position: 1, scene_number: 1, title: 'The letter', word_count: 1000, synopsis: 'Mara reads it.' }),
    aScene({ id: 's2', chapter_number: 1, position: 2, scene_number: null, title: null, word_count: null }),
    aScene({ id: 's3', chapter_number: 1, position: 3, scene_number: 7, title: '', word_count: 2000 }),
    aScene({ id: 'u1', chapter_number: null, position: 0, title: 'Prologue', word_count: 1000, synopsis: '' }),
  ];
  const links = [aLink('s1', 'Mara'), aLink('s3', 'Mara'), aLink('s3', 'Jon'), aLink('u1', '<em>Ilse</em>')];

  async function showTide(manuscript: Manuscript = tide) {
    serve({ get_manuscript: () => manuscript, get_scenes: () => scenes, get_scene_characters: () => links });
    renderOverview();
    await settle();
  }
  const card = (label: string) =>
    [...document.querySelectorAll('.chapter-card')].find((element) => element.querySelector('.chapter-card-label')?.textContent === label)!;

  // The prologue, before the first chapter heading, has a card of its own but
  // is chapter 1's, as the analysis reads it: one chapter.
  it.each([
    {
      name: 'the stored word count and the language',
      manuscript: tide,
      stats: [['Words', (4000).toLocaleString()], ['Chapters', '1'], ['Scenes', '4'], ['Characters', '0'], ['Language', 'EN']],
    },
    {
      name: 'without a stored count, the scenes add up; no language, no block',
      manuscript: { ...tide, word_count: null, language_code: null },
      stats: [['Words', (4000).toLocaleString()], ['Chapters', '1'], ['Scenes', '4'], ['Characters', '0']],
    },
  ])('counts: $name', async ({ manuscript, stats: expected }) => {
    await showTide(manuscript);
    expect(stats()).toStrictEqual(expected);
    expect(document.querySelector('.stat-value.small')?.textContent).toBe(manuscript.language_code?.toUpperCase());
  });

  it('draws one card per chapter with its scenes, share and names', async () => {
    await showTide({ ...tide, word_count: 8000 });
    expect(texts('.chapter-card-label')).toStrictEqual(['Scenes', 'Chapter 1']);
    const chapter = card('Chapter 1');
    expect(chapter.querySelector('.chapter-card-meta')?.textContent).toBe(`3 scenes·${(3000).toLocaleString()} words`);
    expect(card('Scenes').querySelector('.chapter-card-meta')?.textContent).toBe(`1 scene·${(1000).toLocaleString()} words`);
    expect((chapter.querySelector('.chapter-wc-fill') as HTMLElement).style.width).toBe('37.5%');
    expect(texts('.chapter-scene-num', chapter)).toStrictEqual(['1', '2', '3']);
    expect(texts('.chapter-scene-title', chapter)).toStrictEqual(['The letter', 'Scene 2', 'Scene 7']);
    expect(texts('.chapter-scene-synopsis', chapter)).toStrictEqual(['Mara reads it.']);
    expect(texts('.chapter-scene-wc', chapter)).toStrictEqual([`${(1000).toLocaleString()} w`, `${(2000).toLocaleString()} w`]);
    expect(texts('.chapter-char-tag', chapter).sort()).toStrictEqual(['Jon', 'Mara']);
    // Names are text: the markup in a stored name is shown, not applied.
    expect(texts('.chapter-char-tag', card('Scenes'))).toStrictEqual(['<em>Ilse</em>']);
    expect(document.querySelector('.chapter-card em')).toBeNull();
    const strip = card('Scenes').querySelector('.chapter-card-accent') as HTMLElement;
    expect(strip.style.background).toBe('rgb(124, 92, 219)');
  });

  it('gives a tag its chapter colour, which the stylesheet tints it with', async () => {
    await showTide();
    const tag = card('Chapter 1').querySelector('.chapter-char-tag') as HTMLElement;
    expect(tag.style.getPropertyValue('--chapter-colour')).toBe('#d9774a');
  });

  it('leaves every bar empty when the manuscript has no words', async () => {
    await showTide({ ...tide, word_count: 0 });
    expect([...document.querySelectorAll<HTMLElement>('.chapter-wc-fill')].map((fill) => fill.style.width)).toStrictEqual(['0%', '0%']);
  });

  it.each([
    { language: 'en', reads: `${(3000).toLocaleString()} words` },
    { language: 'fr', reads: `${(3000).toLocaleString()} mots` },
    // German capitalises its nouns.
    { language: 'de', reads: `${(3000).toLocaleString()} Wörter` },
    // A Russian noun after a number agrees with it: the label goes first.
    { language: 'ru', reads: `Слов: ${(3000).toLocaleString()}` },
  ])('the chapter word count reads "$reads" in $language', async ({ language, reads }) => {
    await i18next.changeLanguage(language);
    await showTide();
    expect(card(i18next.t('manuscript.chapter', { n: '1' })).querySelector('.chapter-card-meta span:last-child')?.textContent).toBe(
      reads,
    );
  });

  it('shows no structure without scenes and no character section without characters', async () => {
    renderOverview();
    await settle();
    expect(stats().slice(1, 4)).toStrictEqual([['Chapters', '0'], ['Scenes', '0'], ['Characters', '0']]);
    expect(texts('.section-heading')).toStrictEqual([]);
  });

  it('lists the characters with their appearances', async () => {
    serve({
      get_characters: () => [
        aCharacter({ id: 'c1', canonical_name: 'Mara Vell', archetype: 'Protagonist', total_appearances: 3 }),
        aCharacter({ id: 'c2', canonical_name: 'Jon', archetype: '', total_appearances: 1 }),
        aCharacter({ id: 'c3', canonical_name: 'Ilse', total_appearances: 0, nlp_verified: false }),
        aCharacter({ id: 'c4', canonical_name: '<b>Ana</b>', total_appearances: null }),
      ],
    });
    renderOverview();
    await settle();
    expect(texts('.section-heading')).toStrictEqual(['Characters · 4']);
    const cards = [...document.querySelectorAll('.character-card')].map((element) => ({
      name: element.querySelector('.character-name')?.textContent,
      tooltip: element.querySelector('.character-name')?.getAttribute('title'),
      archetype: element.querySelector('.character-archetype')?.textContent ?? null,
      appearances: element.querySelector('.character-appearances')?.textContent,
    }));
    expect(cards).toStrictEqual([
      { name: 'Mara Vell', tooltip: 'Mara Vell', archetype: 'Protagonist', appearances: '3 appearances' },
      { name: 'Jon', tooltip: 'Jon', archetype: null, appearances: '1 appearance' },
      { name: 'Ilse', tooltip: 'Ilse', archetype: null, appearances: 'From character sheet' },
      { name: '<b>Ana</b>', tooltip: '<b>Ana</b>', archetype: null, appearances: 'From character sheet' },
    ]);
    expect(document.querySelector('.character-card b')).toBeNull();
  });

  it.each([
    { button: 'Characters', path: '/manuscript/m1/characters' },
    { button: '✦ Analyse', path: '/manuscript/m1/analysis' },
    { button: 'Library', path: '/library' },
  ])('$button goes to $path', async ({ button, path }) => {
    renderOverview();
    await settle();
    await act(async () => fireEvent.click(screen.getByText(button, { selector: 'button, a' })));
    expect(screen.getByTestId('landed').textContent).toBe(path);
  });
});

describe('in-place edits', () => {
  const titleShown = () => document.querySelector('.page-title')?.textContent;
  const authorShown = () => document.querySelector('.page-subtitle')?.textContent;
  const field = () => document.querySelector('input') as HTMLInputElement;
  const updates = () => ipc.callsOf('update_manuscript').map((call) => call.args);

  async function edit(which: 'title' | 'author', typed: string, end: 'Enter' | 'blur' | 'Escape') {
    fireEvent.click(document.querySelector(which === 'title' ? '.page-title' : '.page-subtitle')!);
    await act(() => vi.advanceTimersByTimeAsync(0));
    fireEvent.change(field(), { target: { value: typed } });
    await act(async () => {
      if (end === 'blur') fireEvent.blur(field());
      else fireEvent.keyDown(field(), { key: end });
    });
  }

  it('selects the whole text once the click has been handled', async () => {
    renderOverview();
    await settle();
    act(() => fireEvent.click(document.querySelector('.page-title')!));
    expect(field().value).toBe('Tide');
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect([field().selectionStart, field().selectionEnd]).toStrictEqual([0, 4]);
  });

  it.each([
    { name: 'a blank title sends nothing', which: 'title', typed: '   ', end: 'Enter', sent: [], title: 'Tide', author: 'Mara Vell' },
    { name: 'an unchanged title sends nothing', which: 'title', typed: ' Tide ', end: 'blur', sent: [], title: 'Tide', author: 'Mara Vell' },
    {
      name: 'a new title is sent trimmed with the author',
      which: 'title',
      typed: '  High Tide ',
      end: 'Enter',
      sent: [{ manuscriptId: 'm1', title: 'High Tide', author: 'Mara Vell' }],
      title: 'High Tide',
      author: 'Mara Vell',
    },
    {
      name: 'a cleared author is sent as null',
      which: 'author',
      typed: '',
      end: 'blur',
      sent: [{ manuscriptId: 'm1', title: 'Tide', author: null }],
      title: 'Tide',
      author: 'Unknown author',
    },
    { name: 'an author differing only by spaces sends nothing', which: 'author', typed: '  Mara Vell ', end: 'Enter', sent: [], title: 'Tide', author: 'Mara Vell' },
    {
      name: 'a new author is sent trimmed with the title',
      which: 'author',
      typed: ' M. Vell',
      end: 'Enter',
      sent: [{ manuscriptId: 'm1', title: 'Tide', author: 'M. Vell' }],
      title: 'Tide',
      author: 'M. Vell',
    },
    { name: 'Escape after typing drops the edit', which: 'title', typed: 'Ebb', end: 'Escape', sent: [], title: 'Tide', author: 'Mara Vell' },
  ] as const)('$name', async ({ which, typed, end, sent, title, author }) => {
    renderOverview();
    await settle();
    await edit(which, typed, end);
    expect(updates()).toStrictEqual(sent);
    expect(document.querySelector('input')).toBeNull();
    expect([titleShown(), authorShown()]).toStrictEqual([title, author]);
  });

  it('an author that was absent, left empty, sends nothing', async () => {
    serve({ get_manuscript: () => ({ ...tide, author: null }) });
    renderOverview();
    await settle();
    await edit('author', ' ', 'blur');
    expect(updates()).toStrictEqual([]);
    expect(authorShown()).toBe('Unknown author');
  });

  it('the blur that follows Escape does not commit', async () => {
    renderOverview();
    await settle();
    fireEvent.click(document.querySelector('.page-title')!);
    fireEvent.change(field(), { target: { value: 'Ebb' } });
    // A browser removing the focused field fires blur before the screen redraws.
    const input = field();
    act(() => {
      fireEvent.keyDown(input, { key: 'Escape' });
      fireEvent.blur(input);
    });
    await settle();
    expect(updates()).toStrictEqual([]);
    expect(titleShown()).toBe('Tide');
    // The next edit starts from the shown value again.
    fireEvent.click(document.querySelector('.page-title')!);
    expect(field().value).toBe('Tide');
  });

  it('commits once while a commit is in flight', async () => {
    const saved = heldReply<null>();
    serve({ update_manuscript: () => saved.promise });
    renderOverview();
    await settle();
    fireEvent.click(document.querySelector('.page-title')!);
    fireEvent.change(field(), { target: { value: 'Ebb' } });
    await act(async () => fireEvent.keyDown(field(), { key: 'Enter' }));
    await act(async () => fireEvent.keyDown(field(), { key: 'Enter' }));
    await act(async () => fireEvent.blur(field()));
    expect(updates()).toHaveLength(1);
    await act(async () => saved.resolve(null));
    expect(titleShown()).toBe('Ebb');
    expect(updates()).toHaveLength(1);
  });

  it('a failed save shows the error view with the core text', async () => {
    serve({ update_manuscript: () => Promise.reject('Not authenticated') });
    renderOverview();
    await settle();
    await edit('title', 'Ebb', 'Enter');
    expect(text('.error-banner')).toBe('Not authenticated');
    expect(document.querySelector('.page-header')).toBeNull();
  });

  it('a title with markup is shown as text', async () => {
    serve({ get_manuscript: () => ({ ...tide, title: '<script>alert(1)</script>', author: '<u>Mara</u>' }) });
    renderOverview();
    await settle();
    expect([titleShown(), authorShown()]).toStrictEqual(['<script>alert(1)</script>', '<u>Mara</u>']);
    expect(document.querySelector('.page-header script, .page-header u')).toBeNull();
  });
});
