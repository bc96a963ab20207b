/*
 * Builds records from rows purely by column position, so a SELECT must list its columns in the
 * order of the indexes here; the names are not compared. Each PELMORA_READ_COLUMN returns from the
 * reader on failure, so a half-filled record is dropped. These functions have the signature that
 * `read_rows` and `read_optional_row` take, which do the stepping.
 */
#include "db/row_readers.hpp"

#include "db/column_reader.hpp"

namespace pelmora {

Expected<Manuscript> read_manuscript_row(const Statement& row) {
    Manuscript r;
    // SQLite lets a TEXT PRIMARY KEY hold NULL, but a row with a NULL id fails here.
    PELMORA_READ_COLUMN(r.id, text, row, 0);
    PELMORA_READ_COLUMN(r.title, text, row, 1);
    PELMORA_READ_COLUMN(r.author, optional_text, row, 2);
    PELMORA_READ_COLUMN(r.file_path, optional_text, row, 3);
    PELMORA_READ_COLUMN(r.file_format, optional_text, row, 4);
    PELMORA_READ_COLUMN(r.word_count, optional_integer, row, 5);
    PELMORA_READ_COLUMN(r.language_code, optional_text, row, 6);
    PELMORA_READ_COLUMN(r.version_hash, optional_text, row, 7);
    PELMORA_READ_COLUMN(r.imported_at, optional_text, row, 8);
    PELMORA_READ_COLUMN(r.last_modified_at, optional_text, row, 9);
    // This column and the next come from the column additions, so rows stored before them hold
    // NULL, which the optional readers accept.
    PELMORA_READ_COLUMN(r.narrative_perspective, optional_text, row, 10);
    PELMORA_READ_COLUMN(r.narrator_name, optional_text, row, 11);
    return r;
}

Expected<Scene> read_scene_row(const Statement& row) {
    Scene r;
    PELMORA_READ_COLUMN(r.id, text, row, 0);
    // Stricter than the table, which allows NULL in manuscript_id: one such scene fails the whole
    // list it is read in.
    PELMORA_READ_COLUMN(r.manuscript_id, text, row, 1);
    PELMORA_READ_COLUMN(r.chapter_number, optional_integer, row, 2);
    PELMORA_READ_COLUMN(r.scene_number, optional_integer, row, 3);
    PELMORA_READ_COLUMN(r.position, optional_integer, row, 4);
    PELMORA_READ_COLUMN(r.title, optional_text, row, 5);
    PELMORA_READ_COLUMN(r.content_preview, optional_text, row, 6);
    PELMORA_READ_COLUMN(r.word_count, optional_integer, row, 7);
    PELMORA_READ_COLUMN(r.location, optional_text, row, 8);
    PELMORA_READ_COLUMN(r.timeline_marker, optional_text, row, 9);
    // The last column read; the scene's `content` column has no index here, so a list query can
    // leave the full text out.
    PELMORA_READ_COLUMN(r.synopsis, optional_text, row, 10);
    return r;
}

Expected<Character> read_character_row(const Statement& row) {
    Character r;
    PELMORA_READ_COLUMN(r.id, text, row, 0);
    PELMORA_READ_COLUMN(r.manuscript_id, text, row, 1);
    PELMORA_READ_COLUMN(r.canonical_name, text, row, 2);
    PELMORA_READ_COLUMN(r.aliases, optional_text, row, 3);
    PELMORA_READ_COLUMN(r.archetype, optional_text, row, 4);
    PELMORA_READ_COLUMN(r.first_scene_id, optional_text, row, 5);
    PELMORA_READ_COLUMN(r.last_scene_id, optional_text, row, 6);
    PELMORA_READ_COLUMN(r.total_appearances, optional_integer, row, 7);
    PELMORA_READ_COLUMN(r.extracted_at, optional_text, row, 8);
    // Read without an optional because the schema declares it NOT NULL with a default of 0.5; the
    // flag below likewise defaults to 0.
    PELMORA_READ_COLUMN(r.confidence, real, row, 9);
    PELMORA_READ_COLUMN(r.nlp_verified, boolean, row, 10);
    PELMORA_READ_COLUMN(r.context_snippets, optional_text, row, 11);
    return r;
}

Expected<SceneCharacter> read_scene_character_row(const Statement& row) {
    SceneCharacter r;
    PELMORA_READ_COLUMN(r.scene_id, text, row, 0);
    PELMORA_READ_COLUMN(r.character_id, text, row, 1);
    // scene_characters stores just the two ids, so the query has to join characters to supply this
    // name.
    PELMORA_READ_COLUMN(r.canonical_name, text, row, 2);
    return r;
}

Expected<CharacterConnection> read_connection_row(const Statement& row) {
    CharacterConnection r;
    PELMORA_READ_COLUMN(r.character_id_a, text, row, 0);
    PELMORA_READ_COLUMN(r.character_id_b, text, row, 1);
    // No table in the schema has this column, so the query computes it. COUNT fits, as it yields
    // an integer even for no rows, where SUM would yield NULL and fail.
    PELMORA_READ_COLUMN(r.shared_scene_count, integer, row, 2);
    return r;
}

}  // namespace pelmora
