// Records for the character review's tests and its browser demo.
import type { Character, Manuscript } from '../../bridge/types';

export function aManuscript(overrides: Partial<Manuscript> = {}): Manuscript {
  return {
    id: 'm1',
    title: 'The Salt Road',
    author: 'Mara Quell',
    file_path: null,
    file_format: 'docx',
    word_count: 84_210,
    language_code: 'en',
    version_hash: 'hash-1',
    imported_at: '2025-03-01T10:00:00Z',
    last_modified_at: '2025-03-01T10:00:00Z',
    narrative_perspective: 'first_person',
    narrator_name: null,
    ...overrides,
  };
}

export function aCharacter(overrides: Partial<Character> & Pick<Character, 'id' | 'canonical_name'>): Character {
  return {
    manuscript_id: 'm1',
    aliases: null,
    archetype: null,
    first_scene_id: null,
    last_scene_id: null,
    total_appearances: 1,
    extracted_at: '2025-03-01T10:00:00Z',
    confidence: 0.8,
    nlp_verified: true,
    context_snippets: null,
    ...overrides,
  };
}
