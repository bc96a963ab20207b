// Records shaped as the core writes them, for tests and the browser checks:
// every field present, optional ones null unless a case sets them.
import type { Character, Manuscript, Scene, SceneCharacter } from '../src/bridge/types';

export function aManuscript(fields: Partial<Manuscript> & { id: string }): Manuscript {
  return {
    title: fields.id,
    author: null,
    file_path: null,
    file_format: 'docx',
    word_count: null,
    language_code: null,
    version_hash: null,
    imported_at: null,
    last_modified_at: null,
    narrative_perspective: null,
    narrator_name: null,
    ...fields,
  };
}

export function aScene(fields: Partial<Scene> & { id: string }): Scene {
  return {
    manuscript_id: 'm1',
    chapter_number: null,
    scene_number: null,
    position: null,
    title: null,
    content_preview: null,
    word_count: null,
    location: null,
    timeline_marker: null,
    synopsis: null,
    ...fields,
  };
}

export function aCharacter(fields: Partial<Character> & { id: string }): Character {
  return {
    manuscript_id: 'm1',
    canonical_name: fields.id,
    aliases: null,
    archetype: null,
    first_scene_id: null,
    last_scene_id: null,
    total_appearances: null,
    extracted_at: null,
    confidence: 1,
    nlp_verified: true,
    context_snippets: null,
    ...fields,
  };
}

export function aLink(sceneId: string, name: string): SceneCharacter {
  return { scene_id: sceneId, character_id: `c-${name}`, canonical_name: name };
}
