// Seeding and inspecting the manuscript store of a started core with plain
// SQL, for the store command tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core_state.hpp"
#include "db/statement.hpp"

namespace pelmora::testing {

// Runs one or more statements on the core's connection (seed rows,
// triggers); a failure fails the test.
inline void run_sql(CoreState& core, const std::string& sql) {
    auto connection = core.db.connection.lock();
    ASSERT_TRUE(connection.has_value());
    auto ran = execute_batch((*connection)->get(), sql);
    ASSERT_TRUE(ran.has_value()) << ran.error().message << "\n" << sql;
}

// Every row of `sql`, each as its columns joined by "|", NULL as "NULL".
inline std::vector<std::string> rows_of(CoreState& core, const std::string& sql) {
    std::vector<std::string> rows;
    auto connection = core.db.connection.lock();
    if (!connection) {
        ADD_FAILURE() << connection.error().message;
        return rows;
    }
    auto statement = Statement::prepare((*connection)->get(), sql);
    if (!statement) {
        ADD_FAILURE() << statement.error().message << "\n" << sql;
        return rows;
    }
    while (true) {
        auto stepped = statement->step();
        if (!stepped || *stepped == StepResult::Done) break;
        std::string row;
        for (int index = 0; index < statement->column_count(); ++index) {
            if (index) row += '|';
            row += statement->column_kind(index) == ColumnKind::Null ? "NULL" : statement->column_text(index);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The whole store as text, for "nothing changed" checks.
inline std::string dump_store(CoreState& core) {
    std::string dump;
    for (const char* table : {"manuscripts", "scenes", "characters", "scene_characters", "analysis_cache"}) {
        dump += std::string("== ") + table + "\n";
        for (const auto& row : rows_of(core, std::string("SELECT * FROM ") + table + " ORDER BY 1, 2")) {
            dump += row + "\n";
        }
    }
    return dump;
}

// One manuscript of `owner` with two scenes, two characters (one confirmed,
// one pending), three scene links and two stored analyses. Every id starts
// with `prefix`: manuscript "<p>m", scenes "<p>s1" "<p>s2", characters
// "<p>c1" "<p>c2", analyses "<p>a1" "<p>a2".
inline void seed_library(CoreState& core, const std::string& owner, const std::string& prefix = "") {
    const std::string p = prefix;
    run_sql(core,
            "INSERT INTO manuscripts (id, title, file_format, imported_at, version_hash, user_sub) VALUES ('" + p +
                "m', 'The Salt Road', 'docx', '2024-01-01T00:00:00+00:00', 'h1', '" + owner +
                "');"
                "INSERT INTO scenes (id, manuscript_id, chapter_number, scene_number, position, content) VALUES "
                "('" + p + "s1', '" + p + "m', 1, 1, 0, 'full text one'), ('" + p + "s2', '" + p +
                "m', 1, 2, 1, 'full text two');"
                "INSERT INTO characters (id, manuscript_id, canonical_name, total_appearances, nlp_verified, "
                "context_snippets) VALUES ('" + p + "c1', '" + p + "m', 'Mara', 3, 1, NULL), ('" + p + "c2', '" +
                p + "m', 'Tobin', 2, 0, '[\"Tobin ran\"]');"
                "INSERT INTO scene_characters (scene_id, character_id) VALUES ('" + p + "s1', '" + p + "c1'), ('" +
                p + "s1', '" + p + "c2'), ('" + p + "s2', '" + p + "c1');"
                "INSERT INTO analysis_cache (id, manuscript_id, version_hash, generated_at, analysis_type) VALUES "
                "('" + p + "a1', '" + p + "m', 'h1', '2024-02-01T00:00:00+00:00', 'standard'), ('" + p + "a2', '" +
                p + "m', 'h1', '2024-03-01T00:00:00+00:00', 'deep');");
}

}  // namespace pelmora::testing
