import { act, fireEvent, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryRouter, Route, Routes, useNavigate, useParams } from 'react-router';
import { createFakeIpc, installFakeIpc, type FakeHandler, type FakeIpc } from '../../bridge/fakeBridge';
import { heldReply } from '../../../test/heldReply';
import { aManuscript } from '../../../test/recordFixtures';
import type { Manuscript } from '../../bridge/types';
import { AuthContext, type AuthContextValue } from '../../stores/AuthContext';
import { useManuscriptStore } from '../../stores/manuscriptStore';
import type { SessionClaims } from '../../stores/sessionClaims';
import { setCurrentAccessToken } from '../../stores/sessionVault';
import { LibraryPage } from './LibraryPage';

let ipc: FakeIpc;

const session = (user: SessionClaims | null): AuthContextValue => ({
  user,
  accessToken: 'tok',
  isLoading: false,
  authErrorCount: 0,
  lastAuthError: null,
  signIn: async () => '',
  signOut: async () => {},
});

// Where navigation landed, with a way back that pops exactly one entry.
function Elsewhere({ label }: { label: string }) {
  const navigate = useNavigate();
  const { id } = useParams();
  return (
    <button type="button" data-testid="elsewhere" onClick={() => navigate(-1)}>
      {label} {id}
    </button>
  );
}

function renderLibrary(user: SessionClaims | null = { name: 'Ada Lovelace' }) {
  return render(
    <AuthContext.Provider value={session(user)}>
      <MemoryRouter initialEntries={['/library']}>
        <Routes>
          <Route path="/library" element={<LibraryPage />} />
          <Route path="/settings" element={<Elsewhere label="settings" />} />
          <Route path="/manuscript/:id" element={<Elsewhere label="overview" />} />
          <Route path="/manuscript/:id/characters" element={<Elsewhere label="review" />} />
        </Routes>
      </MemoryRouter>
    </AuthContext.Provider>,
  );
}

const settle = () => act(async () => {});
const click = (element: Element) => act(async () => fireEvent.click(element));
const text = (selector: string) => document.querySelector(selector)?.textContent;
const texts = (selector: string) => [...document.querySelectorAll(selector)].map((element) => element.textContent);
const headerButton = () => document.querySelector('.page-header .btn-primary') as HTMLButtonElement;
const emptyStateButton = () => document.querySelector('.empty-state .btn-primary') as HTMLButtonElement | null;
const cardOf = (title: string) =>
  [...document.querySelectorAll('.manuscript-card')].find((card) => card.querySelector('.manuscript-card-title')?.textContent === title)!;

function withManuscripts(list: Manuscript[]) {
  ipc.setHandler('get_manuscripts', () => list);
}

beforeEach(() => {
  useManuscriptStore.getState().reset();
  setCurrentAccessToken('tok');
  ipc = installFakeIpc(createFakeIpc({ get_manuscripts: () => [] }));
});

afterEach(async () => {
  vi.restoreAllMocks();
  setCurrentAccessToken(null);
  await i18next.changeLanguage('en');
});

describe('header', () => {
  it.each([
    { name: 'three words greet with the first', claims: { name: 'Ada Augusta Lovelace' }, random: 0.99, title: 'Back at it, Ada?' },
    { name: 'the drawn index picks the greeting', claims: { name: 'Mara' }, random: 0.125, title: 'Welcome back, Mara' },
    { name: 'non-ASCII letters pass as written', claims: { name: 'Zoë Ødegård' }, random: 0, title: 'Hi, Zoë' },
    { name: 'a name that begins with a space falls back to the title', claims: { name: ' Ada' }, random: 0, title: 'Library' },
    { name: 'no name claim falls back to the title', claims: { email: 'a@b.c' }, random: 0, title: 'Library' },
    { name: 'markup in the name stays text', claims: { name: '<b>Ada</b>' }, random: 0, title: 'Hi, <b>Ada</b>' },
  ])('$name', async ({ claims, random, title }) => {
    vi.spyOn(Math, 'random').mockReturnValue(random);
    renderLibrary(claims);
    await settle();
    expect(text('.page-title')).toBe(title);
    expect(document.querySelector('.page-title b')).toBeNull();
  });

  it.each([
    { count: 0, subtitle: 'No manuscripts yet' },
    { count: 1, subtitle: '1 manuscript' },
    { count: 2, subtitle: '2 manuscripts' },
  ])('$count manuscripts: "$subtitle"', async ({ count, subtitle }) => {
    withManuscripts(Array.from({ length: count }, (_, index) => aManuscript({ id: `m${index}` })));
    renderLibrary();
    await settle();
    expect(text('.page-subtitle')).toBe(subtitle);
  });

  it('draws the greeting once per mount, whatever happens to the list', async () => {
    const random = vi.spyOn(Math, 'random').mockReturnValue(0);
    withManuscripts([aManuscript({ id: 'm1' }), aManuscript({ id: 'm2' })]);
    ipc.setHandler('plugin:dialog|confirm', () => true);
    ipc.setHandler('delete_manuscript', () => null);
    renderLibrary();
    await settle();
    expect(text('.page-title')).toBe('Hi, Ada');
    random.mockReturnValue(0.99);
    await click(cardOf('m1').querySelector('.btn-danger')!);
    expect(texts('.manuscript-card-title')).toStrictEqual(['m2']);
    expect(text('.page-title')).toBe('Hi, Ada');
    // Entering the library again reloads the list and may greet differently.
    await click(cardOf('m2'));
    await click(screen.getByTestId('elsewhere'));
    expect(text('.page-title')).toBe('Back at it, Ada?');
    expect(ipc.callsOf('get_manuscripts')).toHaveLength(2);
  });
});

describe('body', () => {
  it('shows the spinner while loading, then the empty state', async () => {
    const reply = heldReply<Manuscript[]>();
    ipc.setHandler('get_manuscripts', () => reply.promise);
    renderLibrary();
    expect(document.querySelector('.page-body .empty-state .spinner')).not.toBeNull();
    expect(text('.empty-state-title')).toBeUndefined();
    await act(async () => reply.resolve([]));
    expect(text('.empty-state-title')).toBe('No manuscripts yet');
    expect(emptyStateButton()?.textContent).toBe('Import your first manuscript');
  });

  it('shows a failed load in the banner until Dismiss', async () => {
    ipc.setHandler('get_manuscripts', () => {
      throw 'Not authenticated';
    });
    renderLibrary();
    await settle();
    expect(text('.error-banner span')).toBe('Not authenticated');
    await click(screen.getByText('Dismiss'));
    expect(document.querySelector('.error-banner')).toBeNull();
  });
});

describe('manuscript card', () => {
  it.each([
    {
      name: 'no author, no word count, no language',
      fields: { author: null, word_count: null, language_code: null, file_format: 'docx' },
      author: 'Unknown author',
      pills: ['.docx'],
    },
    {
      name: 'a word count of 0 still shows',
      fields: { author: 'Mara Vell', word_count: 0, language_code: 'fr', file_format: 'scriv' },
      author: 'Mara Vell',
      pills: ['0 words', '.scriv', 'FR'],
    },
    {
      name: 'a large count is grouped by the web view locale',
      fields: { word_count: 1234567, language_code: 'de' },
      author: 'Unknown author',
      pills: [`${(1234567).toLocaleString()} words`, '.docx', 'DE'],
    },
  ])('$name', async ({ fields, author, pills }) => {
    withManuscripts([aManuscript({ id: 'm1', title: 'Tide', ...fields })]);
    renderLibrary();
    await settle();
    expect(text('.manuscript-card-author')).toBe(author);
    expect(texts('.manuscript-card-meta .meta-pill')).toStrictEqual(pills);
  });

  it('groups the count by the web view locale, not the interface language', async () => {
    await i18next.changeLanguage('de');
    withManuscripts([aManuscript({ id: 'm1', word_count: 12345 })]);
    renderLibrary();
    await settle();
    expect(text('.meta-pill')).toBe(`${(12345).toLocaleString()} Wörter`);
  });

  it('shows a title with markup as text', async () => {
    withManuscripts([aManuscript({ id: 'm1', title: '<img src=x onerror=alert(1)>Tide', author: '<i>Mara</i>' })]);
    renderLibrary();
    await settle();
    expect(text('.manuscript-card-title')).toBe('<img src=x onerror=alert(1)>Tide');
    expect(text('.manuscript-card-author')).toBe('<i>Mara</i>');
    expect(document.querySelector('.manuscript-card img, .manuscript-card i')).toBeNull();
  });

  it.each([
    { name: 'the card', target: () => cardOf('Tide') },
    { name: 'the title', target: () => cardOf('Tide').querySelector('.manuscript-card-title')! },
    { name: 'Open', target: () => screen.getByText('Open') },
  ])('a click on $name opens the overview with one history entry', async ({ target }) => {
    withManuscripts([aManuscript({ id: 'm1', title: 'Tide' })]);
    renderLibrary();
    await settle();
    await click(target());
    expect(screen.getByTestId('elsewhere').textContent).toBe('overview m1');
    await click(screen.getByTestId('elsewhere'));
    expect(document.querySelector('.manuscript-grid')).not.toBeNull();
  });
});

describe('import', () => {
  function primeImport(dialog: FakeHandler, importer: FakeHandler, verify: FakeHandler = () => 0) {
    ipc.setHandler('plugin:dialog|open', dialog);
    ipc.setHandler('import_manuscript', importer);
    ipc.setHandler('verify_pending_characters', verify);
  }

  it('holds both buttons disabled through the dialog, the import and the verification', async () => {
    const dialog = heldReply<string | null>();
    const imported = heldReply<Manuscript>();
    const verified = heldReply<number>();
    primeImport(() => dialog.promise, () => imported.promise, () => verified.promise);
    renderLibrary();
    await settle();
    await click(emptyStateButton()!);
    const states = [];
    const look = () => ({
      header: headerButton().textContent,
      empty: emptyStateButton()?.textContent,
      disabled: [headerButton().disabled, emptyStateButton()?.disabled],
      spinners: document.querySelectorAll('.btn-primary .spinner').length,
    });
    states.push(look());
    await act(async () => dialog.resolve('/home/ada/Tide.docx'));
    states.push(look());
    await act(async () => imported.resolve(aManuscript({ id: 'new', title: 'Tide' })));
    states.push(look());
    expect(states).toStrictEqual([
      { header: 'Importing…', empty: 'Importing…', disabled: [true, true], spinners: 2 },
      { header: 'Importing…', empty: 'Importing…', disabled: [true, true], spinners: 2 },
      // The new card replaced the empty state.
      { header: 'Verifying characters…', empty: undefined, disabled: [true, undefined], spinners: 1 },
    ]);
    await act(async () => verified.resolve(2));
    expect(screen.getByTestId('elsewhere').textContent).toBe('review new');
  });

  it.each([
    {
      name: 'a cancelled dialog changes nothing',
      dialog: () => null,
      importer: () => aManuscript({ id: 'never' }),
      verify: () => 0,
      token: 'tok',
      banner: undefined,
      imports: 0,
      verifies: [],
      landed: null,
    },
    {
      name: 'a failed import shows the core text and goes nowhere',
      dialog: () => '/home/ada/notes.txt',
      importer: () => {
        throw 'Unsupported file format: /home/ada/notes.txt';
      },
      verify: () => 0,
      token: 'tok',
      banner: 'Unsupported file format: /home/ada/notes.txt',
      imports: 1,
      verifies: [],
      landed: null,
    },
    {
      name: 'a failing verification still opens the review',
      dialog: () => '/home/ada/Tide.docx',
      importer: () => aManuscript({ id: 'new' }),
      verify: () => {
        throw 'backend unreachable: connection refused';
      },
      token: 'tok',
      banner: undefined,
      imports: 1,
      verifies: [{ manuscriptId: 'new', accessToken: 'tok' }],
      landed: 'review new',
    },
    {
      name: 'without a session token the verification is sent null',
      dialog: () => ({ path: '/home/ada/Tide.scriv' }),
      importer: () => aManuscript({ id: 'new' }),
      verify: () => 3,
      token: null,
      banner: undefined,
      imports: 1,
      verifies: [{ manuscriptId: 'new', accessToken: null }],
      landed: 'review new',
    },
  ])('$name', async ({ dialog, importer, verify, token, banner, imports, verifies, landed }) => {
    setCurrentAccessToken(token);
    primeImport(dialog, importer, verify);
    renderLibrary();
    await settle();
    await click(headerButton());
    await settle();
    expect(ipc.callsOf('import_manuscript')).toHaveLength(imports);
    expect(ipc.callsOf('verify_pending_characters').map((call) => call.args)).toStrictEqual(verifies);
    expect(screen.queryByTestId('elsewhere')?.textContent ?? null).toBe(landed);
    if (landed) return;
    expect(text('.error-banner span')).toBe(banner);
    expect(headerButton().disabled).toBe(false);
    expect(headerButton().textContent).toBe('＋Import');
  });
});

describe('delete', () => {
  it.each([
    { name: 'declined: nothing happens', confirm: () => false, remover: () => null, deletes: 0, titles: ['Tide', 'Ash'], subtitle: '2 manuscripts', banner: undefined },
    { name: 'confirmed: the card leaves', confirm: () => true, remover: () => null, deletes: 1, titles: ['Ash'], subtitle: '1 manuscript', banner: undefined },
    {
      name: 'a failed deletion keeps the card and says why',
      confirm: () => true,
      remover: () => {
        throw 'database is locked';
      },
      deletes: 1,
      titles: ['Tide', 'Ash'],
      subtitle: '2 manuscripts',
      banner: 'database is locked',
    },
  ])('$name', async ({ confirm, remover, deletes, titles, subtitle, banner }) => {
    withManuscripts([aManuscript({ id: 'm1', title: 'Tide' }), aManuscript({ id: 'm2', title: 'Ash' })]);
    ipc.setHandler('plugin:dialog|confirm', confirm);
    ipc.setHandler('delete_manuscript', remover);
    renderLibrary();
    await settle();
    await click(cardOf('Tide').querySelector('.btn-danger')!);
    expect(ipc.callsOf('plugin:dialog|confirm').map((call) => call.args)).toStrictEqual([
      { message: 'Delete this manuscript? This cannot be undone.', title: 'Delete manuscript', kind: 'warning' },
    ]);
    expect(ipc.callsOf('delete_manuscript').map((call) => call.args)).toStrictEqual(deletes ? [{ id: 'm1' }] : []);
    expect(texts('.manuscript-card-title')).toStrictEqual(titles);
    expect(text('.page-subtitle')).toBe(subtitle);
    expect(text('.error-banner span')).toBe(banner);
    // Delete never reaches the card.
    expect(screen.queryByTestId('elsewhere')).toBeNull();
  });
});
