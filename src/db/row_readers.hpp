// One reader per list command: column i of the row goes to field i of the
// record, each read by the field's type.
#pragma once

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

}  // namespace pelmora
