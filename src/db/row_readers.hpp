// One reader per list command: column i of the row goes to field i of the
// record, each read by the field's type.
#pragma once

#include <optional>
#include <vector>

#include "common/expected.hpp"
#include "db/statement.hpp"
#include "models/records.hpp"

namespace pelmora {

Expected<Manuscript> read_manuscript_row(const Statement& row);
Expected<Scene> read_scene_row(const Statement& row);
Expected<Character> read_character_row(const Statement& row);
Expected<SceneCharacter> read_scene_character_row(const Statement& row);
Expected<CharacterConnection> read_connection_row(const Statement& row);

// Steps `statement` to its end, reading every row with `reader`. The first
// failing row fails the whole list: a list is complete or an error.
template <typename Record>
Expected<std::vector<Record>> read_rows(Statement& statement, Expected<Record> (*reader)(const Statement&)) {
    std::vector<Record> records;
    while (true) {
        auto stepped = statement.step();
        if (!stepped) return stepped.error();
        if (*stepped == StepResult::Done) return records;
        auto record = reader(statement);
        if (!record) return record.error();
        records.push_back(std::move(*record));
    }
}

// Steps `statement` once: its first row read with `reader`, or nothing when
// it has no rows.
template <typename Record>
Expected<std::optional<Record>> read_optional_row(Statement& statement,
                                                  Expected<Record> (*reader)(const Statement&)) {
    auto stepped = statement.step();
    if (!stepped) return stepped.error();
    if (*stepped == StepResult::Done) return std::optional<Record>();
    auto record = reader(statement);
    if (!record) return record.error();
    return std::optional<Record>(std::move(*record));
}

}  // namespace pelmora
