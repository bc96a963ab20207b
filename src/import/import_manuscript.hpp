// import_manuscript: from a chosen .docx file or Scrivener package to a
// stored manuscript, written in one transaction together with its scenes,
// characters and scene links, beside a copy of the file in the data
// directory. Its steps are declared here too, in the order it takes them, so
// that the import benchmark can time each one.
#pragma once

#include <filesystem>
#include <string>

#include "auth/auth_state.hpp"
#include "common/expected.hpp"
#include "db/db_state.hpp"
#include "host/app_handle.hpp"
#include "import/stored_copy.hpp"
#include "import/write_manuscript.hpp"
#include "models/records.hpp"
#include "parser/parsed_manuscript.hpp"

namespace pelmora::import {

Expected<Manuscript> import_manuscript(const AppHandle& app, DbState& db, auth::AuthStateWrapper& auth,
                                       const std::string& file_path);

// 1. The file read and split into chapters and scenes. A path holding a NUL
// is refused first: the system would read it only up to the NUL and open
// another file.
Expected<parser::ParsedManuscript> read_manuscript_file(const std::string& file_path);

// 2. The plan with its manuscript record (hash, language, perspective, counts;
// see manuscript_record.hpp), imported at `now`, for `user_sub`.
ImportPlan plan_import(parser::ParsedManuscript& parsed, const std::string& user_sub, const std::string& now);

// 3. The copy of the file in the data directory's "manuscripts" folder, under
// its temporary name; the record takes its final path.
Expected<StoredCopy> copy_manuscript_file(const std::filesystem::path& data_dir, const std::string& file_path,
                                          ImportPlan& plan);

// 4. Scene ids, the characters found in the scenes (whose texts move into the
// plan), and the excerpts of those that await the writer's review.
void find_characters(parser::ParsedManuscript& parsed, ImportPlan& plan);

// 5. Every row written and the copy given its final name, in one transaction.
// On failure nothing stays: the rows are rolled back, the copy removed.
Expected<void> store_import(DbState& db, const ImportPlan& plan, const StoredCopy& copy);

}  // namespace pelmora::import
