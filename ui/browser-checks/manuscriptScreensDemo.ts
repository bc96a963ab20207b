// The fake transport for the library and overview checks: the demo core of
// fakeBridge with a shelf of manuscripts, one of them with chapters, scenes and
// characters, and an import whose answer can be held back. Bundled on its own,
// like fakeBridge, and run before the interface starts.
import { createDemoIpc, type DemoOptions, type FakeIpc } from '../src/bridge/fakeBridge';
import { aCharacter, aLink, aManuscript, aScene } from '../test/recordFixtures';
import type { Manuscript } from '../src/bridge/types';

export * from '../src/bridge/fakeBridge';

export interface ManuscriptScreensDemoOptions extends DemoOptions {
  shelf: 'empty' | 'full';
  /** The import answers after this many ms; absent: it never answers. */
  importDelayMs?: number;
}

const kShelf: Manuscript[] = [
  aManuscript({
    id: 'tide',
    title: 'The Tide Between Us',
    author: 'Mara Vell',
    word_count: 48210,
    language_code: 'en',
    file_format: 'scriv',
  }),
  aManuscript({ id: 'ash', title: 'Ash & Ember', author: null, word_count: 0, language_code: 'fr' }),
  aManuscript({ id: 'salt', title: 'Salt', author: 'Ilse Brandt', word_count: null, language_code: null }),
  aManuscript({
    id: 'long',
    title: 'A Very Long Title About the Winter the Lighthouse Keeper Stopped Writing Letters Home',
    author: 'Jonathan Ashcombe-Fairweather',
    word_count: 1234567,
    language_code: 'de',
  }),
];

const kScenes = [
  aScene({ id: 'p1', manuscript_id: 'tide', position: 0, title: 'Before the storm', word_count: 1840, synopsis: 'The harbour at dawn; nobody is waiting.' }),
  aScene({ id: 'p2', manuscript_id: 'tide', position: 1, word_count: 920 }),
  aScene({ id: 'c1a', manuscript_id: 'tide', chapter_number: 1, scene_number: 1, position: 2, title: 'The letter', word_count: 6210, synopsis: 'Mara finds the letter her brother never sent and reads it twice before she burns it in the stove, which she will regret for the rest of the book.' }),
  aScene({ id: 'c1b', manuscript_id: 'tide', chapter_number: 1, scene_number: 2, position: 3, title: 'Jon at the quay', word_count: 4105 }),
  aScene({ id: 'c1c', manuscript_id: 'tide', chapter_number: 1, scene_number: 3, position: 4, title: 'A supper in silence with everyone pretending that nothing at all has happened today', word_count: 3988 }),
  aScene({ id: 'c2a', manuscript_id: 'tide', chapter_number: 2, scene_number: 1, position: 5, title: 'Low water', word_count: 15377, synopsis: 'Ilse tells the truth.' }),
  aScene({ id: 'c2b', manuscript_id: 'tide', chapter_number: 2, scene_number: 2, position: 6, title: 'The crossing', word_count: 15770 }),
];

const kCharacters = [
  aCharacter({ id: 'mara', manuscript_id: 'tide', canonical_name: 'Mara Vell', archetype: 'Protagonist', total_appearances: 6 }),
  aCharacter({ id: 'jon', manuscript_id: 'tide', canonical_name: 'Jon Vell', archetype: 'Mentor', total_appearances: 4 }),
  aCharacter({ id: 'ilse', manuscript_id: 'tide', canonical_name: 'Ilse Brandt', total_appearances: 2 }),
  aCharacter({ id: 'harbour', manuscript_id: 'tide', canonical_name: 'The Harbourmaster of Kettleness Bay and Keeper of the Old Light', total_appearances: 1 }),
  aCharacter({ id: 'ana', manuscript_id: 'tide', canonical_name: 'Ana', total_appearances: 0, nlp_verified: false }),
];

const kLinks = [
  aLink('p1', 'Mara Vell'),
  aLink('c1a', 'Mara Vell'),
  aLink('c1b', 'Jon Vell'),
  aLink('c1b', 'Mara Vell'),
  aLink('c1c', 'Jon Vell'),
  aLink('c1c', 'The Harbourmaster of Kettleness Bay and Keeper of the Old Light'),
  aLink('c2a', 'Ilse Brandt'),
  aLink('c2a', 'Mara Vell'),
  aLink('c2b', 'Ilse Brandt'),
];

export function createManuscriptScreensDemo(options: ManuscriptScreensDemoOptions): FakeIpc {
  const ipc = createDemoIpc({ signedIn: true, ...options });
  let shelf = options.shelf === 'full' ? [...kShelf] : [];
  // Only the first manuscript of the shelf has scenes and characters.
  const ofTide = (list: unknown[]) => (args: unknown) => ((args as { manuscriptId: string }).manuscriptId === 'tide' ? list : []);
  ipc.setHandler('get_manuscripts', () => shelf);
  ipc.setHandler('get_manuscript', (args) => shelf.find((entry) => entry.id === (args as { id: string }).id) ?? null);
  ipc.setHandler('get_scenes', ofTide(kScenes));
  ipc.setHandler('get_characters', ofTide(kCharacters));
  ipc.setHandler('get_scene_characters', ofTide(kLinks));
  ipc.setHandler('update_manuscript', (args) => {
    const { manuscriptId, title, author } = args as { manuscriptId: string; title: string; author: string | null };
    shelf = shelf.map((entry) => (entry.id === manuscriptId ? { ...entry, title, author } : entry));
    return null;
  });
  ipc.setHandler('plugin:dialog|open', () => '/home/ada/Manuscripts/Harbour Lights.docx');
  ipc.setHandler('import_manuscript', () => {
    const delay = options.importDelayMs;
    if (delay === undefined) return new Promise(() => {});
    const imported = aManuscript({ id: 'harbour', title: 'Harbour Lights', word_count: 20500, language_code: 'en' });
    return new Promise((resolve) => setTimeout(() => resolve(imported), delay));
  });
  ipc.setHandler('verify_pending_characters', () => new Promise((resolve) => setTimeout(() => resolve(1), 400)));
  ipc.setHandler('plugin:dialog|confirm', () => true);
  ipc.setHandler('delete_manuscript', (args) => {
    shelf = shelf.filter((entry) => entry.id !== (args as { id: string }).id);
    return null;
  });
  return ipc;
}
