// What an approval draws again on a long review: the approved card goes, its
// confirmed row comes, and the next card moves up into the drawn block; no
// other card or row is drawn anew, and no more are drawn than a block each.
import { act, fireEvent, render, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeIpc, installFakeIpc } from '../../bridge/fakeBridge';
import { aCharacter, aManuscript } from '../../../test/characterFixtures';
import { CharactersPage } from './CharactersPage';

// Each card and row works out its appearance line once per drawing.
const drawings = vi.hoisted(() => ({ pending: 0, confirmed: 0 }));
vi.mock('./appearanceText', async (importOriginal) => {
  const actual = await importOriginal<typeof import('./appearanceText')>();
  return {
    appearanceText: (...args: Parameters<typeof actual.appearanceText>) => {
      drawings[args[2]] += 1;
      return actual.appearanceText(...args);
    },
  };
});

// Blocks come into view only when the page says so.
let reveal: (() => void) | null = null;
class FakeObserver {
  constructor(private callback: IntersectionObserverCallback) {}
  observe(target: Element) {
    reveal = () => this.callback([{ isIntersecting: true, target } as unknown as IntersectionObserverEntry], this as never);
  }
  disconnect() {}
}

const characters = Array.from({ length: 300 }, (_, index) =>
  aCharacter({
    id: `c-${index}`,
    canonical_name: `Name ${index}`,
    total_appearances: 300 - index,
    nlp_verified: index % 2 === 1,
    context_snippets: index % 2 === 0 ? `["Name ${index} waited."]` : null,
  }),
);

beforeEach(() => {
  vi.stubGlobal('IntersectionObserver', FakeObserver);
  installFakeIpc(
    createFakeIpc({ get_manuscript: () => aManuscript(), get_characters: () => characters, approve_character: () => null }),
  );
});

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('a review of 150 pending names and 150 confirmed characters', () => {
  it('draws the first block of each list, and approving draws only the changed card and row', async () => {
    render(
      <MemoryRouter initialEntries={['/manuscript/m1/characters']}>
        <Routes>
          <Route path="/manuscript/:id/characters" element={<CharactersPage />} />
        </Routes>
      </MemoryRouter>,
    );
    await waitFor(() => expect(document.querySelectorAll('.cr-pending-card').length).toBeGreaterThan(0));
    const firstPending = document.querySelectorAll('.cr-pending-card').length;
    const firstConfirmed = document.querySelectorAll('.cr-confirmed-row').length;
    expect(firstPending).toBeLessThan(50);
    expect(firstConfirmed).toBeLessThan(150);

    drawings.pending = 0;
    drawings.confirmed = 0;
    const approve = [...document.querySelectorAll<HTMLButtonElement>('.cr-pending-card .btn-primary')][3];
    await act(async () => void fireEvent.click(approve));
    await waitFor(() => expect(document.querySelector('.section-heading')!.textContent).toBe('Needs Review · 149'));
    // The card that moved up into the first block, and the approved one's row.
    expect(drawings).toStrictEqual({ pending: 1, confirmed: 1 });

    // A block drawn later joins the list where it belongs.
    act(() => reveal?.());
    expect(document.querySelectorAll('.cr-confirmed-row').length + document.querySelectorAll('.cr-pending-card').length).toBeGreaterThan(
      firstPending + firstConfirmed,
    );
  });
});
