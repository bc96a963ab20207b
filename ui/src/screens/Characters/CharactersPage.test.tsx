import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { beforeEach, describe, expect, it } from 'vitest';
import { createFakeIpc, installFakeIpc, type FakeHandler, type FakeIpc } from '../../bridge/fakeBridge';
import type { Character, Manuscript } from '../../bridge/types';
import { aCharacter, aManuscript } from '../../../test/characterFixtures';
import { CharactersPage } from './CharactersPage';

let ipc: FakeIpc;

// A first-person manuscript with one pending name and two confirmed characters.
const mara = aCharacter({ id: 'c-mara', canonical_name: 'Mara', total_appearances: 7, aliases: 'Mar, the pilot' });
const tobias = aCharacter({ id: 'c-tobias', canonical_name: 'Tobias', total_appearances: 4 });
const marita = aCharacter({
  id: 'c-marita',
  canonical_name: 'Marita',
  total_appearances: 3,
  nlp_verified: false,
  context_snippets: '["Marita laughed at the gulls.","said Marita, softly"]',
});

function serve(manuscript: Manuscript | null, characters: Character[], handlers: Record<string, FakeHandler> = {}) {
  ipc = installFakeIpc(
    createFakeIpc({
      get_manuscript: () => manuscript,
      get_characters: () => characters,
      approve_character: () => null,
      delete_character: () => null,
      merge_characters: () => null,
      set_narrator: () => null,
      ...handlers,
    }),
  );
}

async function open(manuscriptId = 'm1') {
  render(
    <MemoryRouter initialEntries={[`/manuscript/${manuscriptId}/characters`]}>
      <Routes>
        <Route path="/manuscript/:id/characters" element={<CharactersPage />} />
        <Route path="/manuscript/:id" element={<div>overview page</div>} />
        <Route path="/library" element={<div>library page</div>} />
      </Routes>
    </MemoryRouter>,
  );
  await waitFor(() => expect(document.querySelector('.page-title')).not.toBeNull());
}

const headings = () => [...document.querySelectorAll('.section-heading')].map((heading) => heading.textContent);
const pendingNames = () => [...document.querySelectorAll('.cr-pending-name')].map((name) => name.textContent);
const confirmedRows = () =>
  [...document.querySelectorAll('.cr-confirmed-row')].map((row) => ({
    name: row.querySelector('.cr-confirmed-name')!.textContent,
    meta: row.querySelector('.cr-confirmed-meta')!.textContent,
  }));
const narratorParagraph = () =>
  [...document.querySelectorAll('.cr-hint')].find((hint) => hint.textContent!.startsWith('This manuscript'))?.textContent ?? null;
const cardOf = (name: string) => screen.getByText(name, { selector: '.cr-pending-name' }).closest('.cr-pending-card') as HTMLElement;
const rowOf = (name: string) =>
  [...document.querySelectorAll<HTMLElement>('.cr-confirmed-row')].find(
    (row) => row.querySelector('.cr-confirmed-name')!.firstChild!.textContent === name,
  )!;
const banner = () => document.querySelector('.error-banner')?.querySelector('span')?.textContent ?? null;
const click = (element: HTMLElement) => act(async () => void fireEvent.click(element));

beforeEach(() => {
  serve(aManuscript(), [mara, marita, tobias]);
});

describe('loading', () => {
  it('reads the manuscript and its characters at once, and shows a spinner until both answered', async () => {
    let answer: (list: Character[]) => void = () => {};
    serve(aManuscript(), [], { get_characters: () => new Promise((resolve) => (answer = resolve)) });
    render(
      <MemoryRouter initialEntries={['/manuscript/m1/characters']}>
        <Routes>
          <Route path="/manuscript/:id/characters" element={<CharactersPage />} />
        </Routes>
      </MemoryRouter>,
    );
    await waitFor(() => expect(ipc.callsOf('get_characters')).toHaveLength(1));
    expect(ipc.calls.map((call) => [call.cmd, call.args])).toStrictEqual([
      ['get_manuscript', { id: 'm1' }],
      ['get_characters', { manuscriptId: 'm1' }],
    ]);
    expect(document.querySelector('.empty-state .spinner')).not.toBeNull();
    expect(document.querySelector('.page-header')).toBeNull();
    await act(async () => answer([mara]));
    expect(confirmedRows().map((row) => row.name)).toStrictEqual(['Mara']);
  });

  it.each([
    { name: 'a failed manuscript read', failing: 'get_manuscript' },
    { name: 'a failed character read', failing: 'get_characters' },
  ])('$name keeps neither reply: the banner, the add button and the empty state show', async ({ failing }) => {
    serve(aManuscript(), [mara], {
      [failing]: () => {
        throw 'Not authenticated';
      },
    });
    await open();
    expect(banner()).toBe('Not authenticated');
    expect(screen.getByText('+ Add character manually')).toBeTruthy();
    expect(screen.getByText('No characters found')).toBeTruthy();
    expect(document.querySelector('.breadcrumb')!.textContent).toBe('Library›—');
  });

  it('a manuscript that is not found is no error: "—" in the breadcrumb and no narrator controls', async () => {
    serve(null, [mara]);
    await open();
    expect(banner()).toBeNull();
    expect(document.querySelector('.breadcrumb')!.textContent).toBe('Library›—');
    expect(narratorParagraph()).toBeNull();
    expect(within(rowOf('Mara')).queryByText('Set narrator')).toBeNull();
  });

  it('the title in the breadcrumb leads to the manuscript overview', async () => {
    await open();
    await click(screen.getByText('The Salt Road'));
    expect(screen.getByText('overview page')).toBeTruthy();
  });
});

describe('what the two views show', () => {
  it('all pending: only the review section, no merge offer, no narrator controls', async () => {
    const pip = aCharacter({ id: 'c-pip', canonical_name: 'Pip', total_appearances: 0, nlp_verified: false });
    serve(aManuscript({ narrator_name: 'Marita' }), [marita, pip]);
    await open();
    expect(headings()).toStrictEqual(['Needs Review · 2']);
    expect(screen.queryByText('Merge into…')).toBeNull();
    expect(narratorParagraph()).toBeNull();
    expect(document.querySelector('.cr-narrator-badge')).toBeNull();
    // A pending name without a counted appearance was still found once.
    expect(cardOf('Pip').querySelector('.cr-pending-meta')!.textContent).toBe('1 appearance');
  });

  it('a pending card shows its count, its aliases whole and its snippets in quotes', async () => {
    const withAliases = { ...marita, aliases: 'Rita, the cook', total_appearances: 1 };
    serve(aManuscript(), [mara, withAliases]);
    await open();
    const card = cardOf('Marita');
    expect(card.querySelector('.cr-pending-meta')!.textContent).toBe('1 appearance · also: Rita, the cook');
    expect([...card.querySelectorAll('.cr-snippet')].map((snippet) => snippet.textContent)).toStrictEqual([
      '"Marita laughed at the gulls."',
      '"said Marita, softly"',
    ]);
  });

  it.each([
    { name: 'text that is not JSON', snippets: 'Marita laughed' },
    { name: 'a JSON object', snippets: '{"0":"Marita"}' },
    { name: 'an empty text', snippets: '' },
  ])('$name as snippets shows no snippet block and no error', async ({ snippets }) => {
    serve(aManuscript(), [{ ...marita, context_snippets: snippets }]);
    await open();
    expect(cardOf('Marita').querySelector('.cr-snippets')).toBeNull();
    expect(banner()).toBeNull();
  });

  it('names, aliases and snippets are shown as text, never as markup', async () => {
    const markup = '<img src=x onerror="window.__hit=1"><b>Bold</b>';
    const sly = aCharacter({
      id: 'c-sly',
      canonical_name: markup,
      aliases: '<i>alias</i>',
      nlp_verified: false,
      context_snippets: JSON.stringify(['<script>1</script>']),
    });
    const narrator = aCharacter({ id: 'c-n', canonical_name: '</strong><em>Nell</em>{{name}}', aliases: '<u>u</u>' });
    serve(aManuscript({ narrator_name: narrator.canonical_name }), [sly, narrator]);
    await open();
    expect(document.querySelector('.page-body img, .page-body b, .page-body i, .page-body script, .page-body em, .page-body u')).toBeNull();
    expect(cardOf(markup).querySelector('.cr-pending-meta')!.textContent).toBe('1 appearance · also: <i>alias</i>');
    expect(cardOf(markup).querySelector('.cr-snippet')!.textContent).toBe('"<script>1</script>"');
    // Only the sentence's own span is bold, and it holds the whole name.
    const bold = [...document.querySelectorAll('.cr-hint strong')].map((element) => element.textContent);
    expect(bold).toStrictEqual(['</strong><em>Nell</em>{{name}}']);
    expect(narratorParagraph()).toBe('This manuscript is written in first person. Narrator: </strong><em>Nell</em>{{name}}. Clear');
  });
});

describe('changes after a command', () => {
  it('approving moves the character to the confirmed view at its list position, without snippets', async () => {
    await open();
    expect(headings()).toStrictEqual(['Needs Review · 1', 'Confirmed · 2']);
    await click(within(cardOf('Marita')).getByText('✓ Approve'));
    expect(ipc.callsOf('approve_character')[0].args).toStrictEqual({ characterId: 'c-marita' });
    expect(headings()).toStrictEqual(['Confirmed · 3']);
    expect(document.querySelector('.cr-hint')?.textContent).not.toMatch(/These names/);
    expect(confirmedRows().map((row) => row.name)).toStrictEqual(['Mara', 'Marita', 'Tobias']);
    expect(document.querySelector('.cr-snippet')).toBeNull();
  });

  it('merging 3 appearances into 7 leaves one row with 10 in the target place, aliases unchanged', async () => {
    await open();
    const card = cardOf('Marita');
    await click(within(card).getByText('Merge into…', { selector: 'button' }));
    fireEvent.change(card.querySelector('select')!, { target: { value: 'c-mara' } });
    await click(within(card).getByText('Merge'));
    expect(ipc.callsOf('merge_characters')[0].args).toStrictEqual({ sourceId: 'c-marita', targetId: 'c-mara' });
    expect(pendingNames()).toStrictEqual([]);
    expect(confirmedRows()).toStrictEqual([
      { name: 'Mara', meta: '10 appearances · Mar, the pilot' },
      { name: 'Tobias', meta: '4 appearances' },
    ]);
  });

  it('merge targets are the other confirmed characters; the empty choice disables Merge again', async () => {
    await open();
    const card = cardOf('Marita');
    await click(within(card).getByText('Merge into…', { selector: 'button' }));
    const select = card.querySelector('select')!;
    expect([...select.options].map((option) => [option.value, option.textContent])).toStrictEqual([
      ['', 'Merge into…'],
      ['c-mara', 'Mara'],
      ['c-tobias', 'Tobias'],
    ]);
    const merge = within(card).getByText('Merge') as HTMLButtonElement;
    expect(merge.disabled).toBe(true);
    fireEvent.change(select, { target: { value: 'c-tobias' } });
    expect(merge.disabled).toBe(false);
    fireEvent.change(select, { target: { value: '' } });
    expect(merge.disabled).toBe(true);
  });

  it('a failed merge keeps the card in merge mode with its choice and shows the text', async () => {
    serve(aManuscript(), [mara, marita, tobias], {
      merge_characters: () => {
        throw 'database is locked';
      },
    });
    await open();
    const card = cardOf('Marita');
    await click(within(card).getByText('Merge into…', { selector: 'button' }));
    fireEvent.change(card.querySelector('select')!, { target: { value: 'c-tobias' } });
    await click(within(card).getByText('Merge'));
    expect(banner()).toBe('database is locked');
    expect(cardOf('Marita').querySelector<HTMLSelectElement>('.cr-merge-select')!.value).toBe('c-tobias');
    expect(confirmedRows().map((row) => row.meta)).toStrictEqual(['7 appearances · Mar, the pilot', '4 appearances']);
  });

  it('cancelling merge mode keeps the choice for the next time', async () => {
    await open();
    const card = cardOf('Marita');
    await click(within(card).getByText('Merge into…', { selector: 'button' }));
    fireEvent.change(card.querySelector('select')!, { target: { value: 'c-tobias' } });
    await click(within(card).getByText('Cancel'));
    expect(card.querySelector('select')).toBeNull();
    await click(within(card).getByText('Merge into…', { selector: 'button' }));
    expect(card.querySelector<HTMLSelectElement>('select')!.value).toBe('c-tobias');
  });

  it.each([
    { name: 'deleting a pending name', remove: () => within(cardOf('Marita')).getByText('Delete'), gone: 'c-marita' },
    { name: 'removing a confirmed character', remove: () => within(rowOf('Tobias')).getByText('✕'), gone: 'c-tobias' },
  ])('$name drops it from the list without asking', async ({ remove, gone }) => {
    await open();
    await click(remove());
    expect(ipc.callsOf('delete_character').map((call) => call.args)).toStrictEqual([{ characterId: gone }]);
    expect([...pendingNames(), ...confirmedRows().map((row) => row.name)]).not.toContain(gone.slice(2));
    expect(ipc.callsOf('get_characters')).toHaveLength(1);
  });

  it('answers arriving out of order are each applied to the list held at that moment', async () => {
    const answers: Record<string, () => void> = {};
    const later = (name: string, reply: unknown) => () =>
      new Promise((resolve) => (answers[name] = () => resolve(reply)));
    const ana = aCharacter({ id: 'c-ana', canonical_name: 'Ana', total_appearances: 0 });
    serve(aManuscript(), [mara, marita, tobias], {
      approve_character: later('approve', null),
      add_character: later('add', ana),
      delete_character: later('delete', null),
    });
    await open();
    await click(within(cardOf('Marita')).getByText('✓ Approve'));
    await click(within(rowOf('Tobias')).getByText('✕'));
    await click(screen.getByText('+ Add character manually'));
    fireEvent.change(screen.getByPlaceholderText('e.g. El Chaleco'), { target: { value: 'Ana' } });
    await click(screen.getByText('Add'));
    await act(async () => answers.add());
    await act(async () => answers.delete());
    await act(async () => answers.approve());
    expect(confirmedRows().map((row) => row.name)).toStrictEqual(['Ana', 'Mara', 'Marita']);
  });

  it('a failure replaces the banner text, a later success keeps it, Dismiss clears it', async () => {
    const failures = ['first failure', 'second failure'];
    serve(aManuscript(), [mara, marita, tobias], {
      delete_character: () => {
        const failure = failures.shift();
        if (failure) throw failure;
        return null;
      },
    });
    await open();
    await click(within(rowOf('Tobias')).getByText('✕'));
    await click(within(rowOf('Tobias')).getByText('✕'));
    expect(banner()).toBe('second failure');
    await click(within(rowOf('Tobias')).getByText('✕'));
    expect(banner()).toBe('second failure');
    await click(screen.getByText('Dismiss'));
    expect(banner()).toBeNull();
  });
});

describe('adding a character', () => {
  const openForm = async () => {
    await click(screen.getByText('+ Add character manually'));
    return {
      name: screen.getByPlaceholderText('e.g. El Chaleco') as HTMLInputElement,
      aliases: screen.getByPlaceholderText('e.g. El Chaleco Verde, El tipo del chaleco') as HTMLInputElement,
      add: () => screen.getByText('Add', { selector: 'button' }) as HTMLButtonElement,
    };
  };

  it('" Ana " with empty aliases sends "Ana" and null, and heads the confirmed view as added by hand', async () => {
    const ana = aCharacter({ id: 'c-ana', canonical_name: 'Ana', total_appearances: 0 });
    serve(aManuscript(), [mara, marita, tobias], { add_character: () => ana });
    await open();
    const form = await openForm();
    expect(document.activeElement).toBe(form.name);
    fireEvent.change(form.name, { target: { value: ' Ana ' } });
    fireEvent.change(form.aliases, { target: { value: '   ' } });
    await act(async () => void fireEvent.submit(form.name.closest('form')!));
    expect(ipc.callsOf('add_character')[0].args).toStrictEqual({ manuscriptId: 'm1', name: 'Ana', aliases: null });
    expect(confirmedRows()[0]).toStrictEqual({ name: 'Ana', meta: 'Added manually' });
    expect(document.querySelector('.cr-add-form')).toBeNull();
  });

  it('trimmed aliases are sent and shown whole', async () => {
    const nell = aCharacter({ id: 'c-nell', canonical_name: 'Nell', total_appearances: 0, aliases: 'Nello, the Hound' });
    serve(aManuscript(), [mara], { add_character: () => nell });
    await open();
    const form = await openForm();
    fireEvent.change(form.name, { target: { value: 'Nell' } });
    fireEvent.change(form.aliases, { target: { value: ' Nello, the Hound ' } });
    await click(form.add());
    expect(ipc.callsOf('add_character')[0].args).toStrictEqual({ manuscriptId: 'm1', name: 'Nell', aliases: 'Nello, the Hound' });
    expect(confirmedRows()[0]).toStrictEqual({ name: 'Nell', meta: 'Added manually · Nello, the Hound' });
  });

  it('a blank name cannot be sent, by the button or by Enter', async () => {
    await open();
    const form = await openForm();
    fireEvent.change(form.name, { target: { value: '   ' } });
    expect(form.add().disabled).toBe(true);
    await act(async () => void fireEvent.submit(form.name.closest('form')!));
    expect(ipc.callsOf('add_character')).toHaveLength(0);
  });

  it('the button is disabled while adding and shows the adding text', async () => {
    let answer: (character: Character) => void = () => {};
    serve(aManuscript(), [], { add_character: () => new Promise((resolve) => (answer = resolve)) });
    await open();
    const form = await openForm();
    fireEvent.change(form.name, { target: { value: 'Ana' } });
    await click(form.add());
    const busy = document.querySelector<HTMLButtonElement>('.cr-add-actions button[type="submit"]')!;
    expect(busy.disabled).toBe(true);
    expect(busy.textContent).toBe(' Adding…');
    await act(async () => answer(aCharacter({ id: 'c-ana', canonical_name: 'Ana', total_appearances: 0 })));
    expect(document.querySelector('.cr-add-form')).toBeNull();
  });

  it('a failed add empties and closes the form and shows the text', async () => {
    serve(aManuscript(), [mara], {
      add_character: () => {
        throw 'Not authenticated';
      },
    });
    await open();
    let form = await openForm();
    fireEvent.change(form.name, { target: { value: 'Ana' } });
    fireEvent.change(form.aliases, { target: { value: 'Annie' } });
    await click(form.add());
    expect(banner()).toBe('Not authenticated');
    expect(document.querySelector('.cr-add-form')).toBeNull();
    form = await openForm();
    expect([form.name.value, form.aliases.value]).toStrictEqual(['', '']);
  });

  it('Cancel closes the form and keeps the typed texts', async () => {
    await open();
    let form = await openForm();
    fireEvent.change(form.name, { target: { value: 'Ana' } });
    fireEvent.change(form.aliases, { target: { value: 'Annie' } });
    await click(screen.getByText('Cancel'));
    expect(document.querySelector('.cr-add-form')).toBeNull();
    form = await openForm();
    expect([form.name.value, form.aliases.value]).toStrictEqual(['Ana', 'Annie']);
  });
});

describe('the narrator', () => {
  it('without a narrator the paragraph asks for one', async () => {
    await open();
    expect(narratorParagraph()).toBe(
      'This manuscript is written in first person. Set the narrator so the AI knows who the protagonist is.',
    );
  });

  it('setting a second character moves the badge and the button; "★ Narrator" clears it', async () => {
    serve(aManuscript({ narrator_name: 'Mara' }), [mara, marita, tobias]);
    await open();
    expect(rowOf('Mara').querySelector('.cr-narrator-badge')!.textContent).toBe('narrator');
    await click(within(rowOf('Tobias')).getByText('Set narrator'));
    expect(ipc.callsOf('set_narrator')[0].args).toStrictEqual({ manuscriptId: 'm1', narratorName: 'Tobias' });
    expect(rowOf('Mara').querySelector('.cr-narrator-badge')).toBeNull();
    expect(rowOf('Tobias').querySelector('.cr-narrator-badge')).not.toBeNull();
    const active = within(rowOf('Tobias')).getByText('★ Narrator');
    expect([active.className, active.title]).toStrictEqual(['btn btn-ghost cr-narrator-active', 'Clear']);
    expect(narratorParagraph()).toBe('This manuscript is written in first person. Narrator: Tobias. Clear');
    await click(active);
    expect(ipc.callsOf('set_narrator')[1].args).toStrictEqual({ manuscriptId: 'm1', narratorName: null });
    expect(document.querySelector('.cr-narrator-badge')).toBeNull();
    expect(narratorParagraph()).toMatch(/Set the narrator/);
  });

  it('the paragraph\'s Clear sends null', async () => {
    serve(aManuscript({ narrator_name: 'Mara' }), [mara]);
    await open();
    await click(screen.getByText('Clear'));
    expect(ipc.callsOf('set_narrator')[0].args).toStrictEqual({ manuscriptId: 'm1', narratorName: null });
    expect(narratorParagraph()).toMatch(/Set the narrator/);
  });

  it('a failed change leaves the narrator as it was', async () => {
    serve(aManuscript({ narrator_name: 'Mara' }), [mara, tobias], {
      set_narrator: () => {
        throw 'Not authenticated';
      },
    });
    await open();
    await click(within(rowOf('Tobias')).getByText('Set narrator'));
    expect(banner()).toBe('Not authenticated');
    expect(rowOf('Mara').querySelector('.cr-narrator-badge')).not.toBeNull();
  });

  it('removing the narrator\'s row keeps the stored name in the paragraph, with no badge anywhere', async () => {
    serve(aManuscript({ narrator_name: 'Mara' }), [mara, tobias]);
    await open();
    await click(within(rowOf('Mara')).getByText('✕'));
    expect(narratorParagraph()).toBe('This manuscript is written in first person. Narrator: Mara. Clear');
    expect(document.querySelector('.cr-narrator-badge')).toBeNull();
    expect(ipc.callsOf('set_narrator')).toHaveLength(0);
  });

  it.each([
    { name: 'third person', perspective: 'third_person' },
    { name: 'no perspective', perspective: null },
  ])('$name: no paragraph and no narrator buttons, but a stored narrator still has its badge', async ({ perspective }) => {
    serve(aManuscript({ narrative_perspective: perspective, narrator_name: 'Tobias' }), [mara, tobias]);
    await open();
    expect(narratorParagraph()).toBeNull();
    expect(screen.queryByText('Set narrator')).toBeNull();
    expect(screen.queryByText('★ Narrator')).toBeNull();
    expect(rowOf('Tobias').querySelector('.cr-narrator-badge')!.textContent).toBe('narrator');
  });
});
