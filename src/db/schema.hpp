// The stored format of the manuscript store: pragmas, tables and the column
// additions that bring a store written by an earlier version up to date.
#pragma once

#include <array>
#include <string_view>

namespace pelmora::schema {

inline constexpr std::string_view kPragmaBatch = "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;";

inline constexpr std::string_view kCreationBatch = R"sql(
CREATE TABLE IF NOT EXISTS manuscripts (
    id TEXT PRIMARY KEY,
    title TEXT NOT NULL,
    author TEXT,
    file_path TEXT,
    file_format TEXT CHECK(file_format IN ('scriv', 'docx')),
    word_count INTEGER,
    language_code TEXT,
    version_hash TEXT,
    imported_at DATETIME,
    last_modified_at DATETIME
);
CREATE TABLE IF NOT EXISTS scenes (
    id TEXT PRIMARY KEY,
    manuscript_id TEXT REFERENCES manuscripts(id),
    chapter_number INTEGER,
    scene_number INTEGER,
    position INTEGER,
    title TEXT,
    content_preview TEXT,
    word_count INTEGER,
    location TEXT,
    timeline_marker TEXT,
    synopsis TEXT,
    content TEXT
);
CREATE TABLE IF NOT EXISTS characters (
    id TEXT PRIMARY KEY,
    manuscript_id TEXT REFERENCES manuscripts(id),
    canonical_name TEXT NOT NULL,
    aliases TEXT,
    archetype TEXT,
    first_scene_id TEXT REFERENCES scenes(id),
    last_scene_id TEXT REFERENCES scenes(id),
    total_appearances INTEGER,
    extracted_at DATETIME,
    confidence REAL NOT NULL DEFAULT 0.5,
    nlp_verified INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS scene_characters (
    scene_id TEXT REFERENCES scenes(id),
    character_id TEXT REFERENCES characters(id),
    PRIMARY KEY (scene_id, character_id)
);
CREATE TABLE IF NOT EXISTS analysis_cache (
    id TEXT PRIMARY KEY,
    manuscript_id TEXT REFERENCES manuscripts(id),
    version_hash TEXT,
    character_analyses TEXT,
    timeline_analysis TEXT,
    dialogue_analysis TEXT,
    plot_thread_analysis TEXT,
    full_report TEXT,
    prompt_version TEXT,
    generated_at DATETIME,
    credits_used INTEGER
);
)sql";

// Applied in this order at every start; a column that already exists is
// refused by SQLite with "duplicate column name" and skipped, and a table
// that already exists is left as it is.
inline constexpr std::array<std::string_view, 21> kColumnAdditions = {
    "ALTER TABLE characters ADD COLUMN confidence REAL NOT NULL DEFAULT 0.5;",
    "ALTER TABLE characters ADD COLUMN nlp_verified INTEGER NOT NULL DEFAULT 0;",
    "ALTER TABLE scenes ADD COLUMN synopsis TEXT;",
    "ALTER TABLE characters ADD COLUMN context_snippets TEXT;",
    "ALTER TABLE manuscripts ADD COLUMN narrative_perspective TEXT;",
    "ALTER TABLE manuscripts ADD COLUMN narrator_name TEXT;",
    "ALTER TABLE manuscripts ADD COLUMN user_sub TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE scenes ADD COLUMN content TEXT;",
    "ALTER TABLE analysis_cache ADD COLUMN analysis_type TEXT NOT NULL DEFAULT 'standard';",
    "ALTER TABLE analysis_cache ADD COLUMN continuity_errors TEXT;",
    "ALTER TABLE analysis_cache ADD COLUMN deep_recommended INTEGER NOT NULL DEFAULT 0;",
    "ALTER TABLE analysis_cache ADD COLUMN show_tell_instances TEXT;",
    "ALTER TABLE analysis_cache ADD COLUMN on_the_nose_dialogue TEXT;",
    "ALTER TABLE analysis_cache ADD COLUMN pacing_map TEXT;",
    "ALTER TABLE analysis_cache ADD COLUMN thematic_analysis TEXT;",
    "ALTER TABLE analysis_cache ADD COLUMN dead_weight_scenes TEXT;",
    "ALTER TABLE analysis_cache ADD COLUMN pov_breaks TEXT;",
    // The analysis jobs submitted (and paid for) whose result is not stored
    // yet, so that a run cut short resumes its job instead of paying again.
    "CREATE TABLE IF NOT EXISTS analysis_jobs (manuscript_id TEXT NOT NULL REFERENCES manuscripts(id), "
    "version_hash TEXT, analysis_type TEXT NOT NULL, job_id TEXT NOT NULL, replaces INTEGER NOT NULL DEFAULT 0, "
    "submitted_at DATETIME NOT NULL, PRIMARY KEY (manuscript_id, analysis_type, job_id));",
    // A run's intent to submit, written in the step that decides to, before
    // the request leaves: every process on the store sees it, so that no
    // other run submits the same analysis meanwhile, and a submission whose
    // reply never came is repeated with the same idempotency key and the
    // same body. `owner` names the run settling it (its lock file under
    // "analysis-runs"); `claimed_at` is when that run took it.
    "CREATE TABLE IF NOT EXISTS analysis_reservations (manuscript_id TEXT NOT NULL REFERENCES manuscripts(id), "
    "version_hash TEXT, analysis_type TEXT NOT NULL, idempotency_key TEXT NOT NULL UNIQUE, "
    "replaces INTEGER NOT NULL DEFAULT 0, request_json TEXT NOT NULL, reserved_at DATETIME NOT NULL, "
    "owner TEXT NOT NULL, claimed_at DATETIME NOT NULL, PRIMARY KEY (manuscript_id, analysis_type));",
    // The idempotency key of the submission a kept job and a stored result
    // came from: one job's result is stored once, whichever runs fetched it
    // (NULL for what an earlier version stored).
    "ALTER TABLE analysis_jobs ADD COLUMN idempotency_key TEXT;",
    "ALTER TABLE analysis_cache ADD COLUMN idempotency_key TEXT;",
};

}  // namespace pelmora::schema
