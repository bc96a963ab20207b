// Records for the character review's tests and its browser demo: a manuscript
// with its details filled in, and characters as the extraction stores them.
import type { Character, Manuscript } from '../src/bridge/types';
import * as record from './recordFixtures';

export function aManuscript(overrides: Partial<Manuscript> = {}): Manuscript {
  return record.aManuscript({
    id: 'm1',
    title: 'The Salt Road',
    author: 'Mara Quell',
    word_count: 84_210,
    language_code: 'en',
    version_hash: 'hash-1',
    imported_at: '2025-03-01T10:00:00Z',
    last_modified_at: '2025-03-01T10:00:00Z',
    narrative_perspective: 'first_person',
    ...overrides,
  });
}

export function aCharacter(overrides: Partial<Character> & Pick<Character, 'id' | 'canonical_name'>): Character {
  return record.aCharacter({
    total_appearances: 1,
    extracted_at: '2025-03-01T10:00:00Z',
    confidence: 0.8,
    ...overrides,
  });
}
