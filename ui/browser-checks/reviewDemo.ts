// A signed-in writer with one first-person manuscript whose characters await
// review, and a credit balance: the transport the screen checks run against.
import { aCharacter, aManuscript } from '../test/characterFixtures';
import { createDemoIpc, type FakeIpc } from '../src/bridge/fakeBridge';

const snippets = (...passages: string[]) => JSON.stringify(passages);

export function createReviewDemoIpc(): FakeIpc {
  const ipc = createDemoIpc({ signedIn: true, name: 'Ada Lovelace', email: 'ada@example.com' });
  const manuscript = aManuscript({ narrator_name: 'Mara Quell' });
  const characters = [
    aCharacter({ id: 'c1', canonical_name: 'Mara Quell', total_appearances: 42, aliases: 'Mar, the pilot' }),
    aCharacter({
      id: 'c2',
      canonical_name: 'Marita',
      total_appearances: 3,
      nlp_verified: false,
      aliases: 'Rita',
      context_snippets: snippets(
        'Marita laughed at the gulls and said nothing of the ship.',
        '“Not tonight,” said Marita, folding the chart twice over.',
      ),
    }),
    aCharacter({ id: 'c3', canonical_name: 'Tobias Wren', total_appearances: 17 }),
    aCharacter({
      id: 'c4',
      canonical_name: 'Harbour',
      total_appearances: 1,
      nlp_verified: false,
      context_snippets: snippets('I walked down to Harbour before the light came.'),
    }),
    aCharacter({ id: 'c5', canonical_name: 'Old Sorrel', total_appearances: 0, aliases: 'the ferryman, Sorrel' }),
  ];
  ipc.setHandler('get_manuscript', () => manuscript);
  ipc.setHandler('get_characters', () => characters);
  ipc.setHandler('get_credit_balance', () => 3);
  return ipc;
}
