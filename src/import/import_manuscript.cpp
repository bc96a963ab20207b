#include "import/import_manuscript.hpp"

#include "common/lossy_utf8.hpp"
#include "common/rfc3339_clock.hpp"
#include "common/uuid.hpp"
#include "db/statement.hpp"
#include "extractor/extract.hpp"
#include "import/manuscript_record.hpp"
#include "import/stored_characters.hpp"
#include "parser/parser.hpp"

namespace pelmora::import {

namespace fs = std::filesystem;

Expected<parser::ParsedManuscript> read_manuscript_file(const std::string& file_path) {
    if (file_path.find('\0') != std::string::npos) {
        return make_error("The file path contains a NUL character", ErrorKind::InvalidArgument);
    }
    return parser::parse(file_path);
}

ImportPlan plan_import(parser::ParsedManuscript& parsed, const std::string& user_sub, const std::string& now) {
    ImportPlan plan;
    plan.user_sub = user_sub;
    plan.parsed = &parsed;
    plan.manuscript = manuscript_record(parsed, now);
    return plan;
}

Expected<StoredCopy> copy_manuscript_file(const fs::path& data_dir, const std::string& file_path,
                                          ImportPlan& plan) {
    Manuscript& m = plan.manuscript;
    const fs::path final_path = data_dir / "manuscripts" / (m.id + "." + plan.parsed->file_format);
    auto copy = make_stored_copy(file_path, final_path);
    if (!copy) return copy.error();
    // The column holds text; a data directory whose path is not UTF-8 is
    // stored with U+FFFD in place of those bytes, which the deletion knows.
    m.file_path = to_lossy_utf8(final_path.native());
    return copy;
}

void find_characters(parser::ParsedManuscript& parsed, ImportPlan& plan) {
    plan.scene_ids.reserve(parsed.scenes.size());
    for (auto& scene : parsed.scenes) {
        plan.scene_ids.push_back(new_uuid_v4());
        plan.scene_inputs.push_back(extractor::SceneInput{plan.scene_ids.back(), std::move(scene.content)});
    }
    plan.characters = extractor::extract(plan.scene_inputs, plan.manuscript.language_code);
    // Before the lock: the search for excerpts may take a while.
    plan.context_snippets = review_snippets(parsed.character_sheets, plan.scene_inputs, plan.characters);
}

Expected<void> store_import(DbState& db, const ImportPlan& plan, const StoredCopy& copy) {
    auto written = [&]() -> Expected<void> {
        auto connection = db.connection.lock();
        if (!connection) return connection.error();
        sqlite3* handle = (*connection)->get();
        auto transaction = Transaction::begin(handle);
        if (!transaction) return transaction.error();
        if (auto rows = write_manuscript(handle, plan); !rows) return rows;
        // The copy takes its final name inside the transaction, so that a
        // failed commit can take it away again.
        if (auto published = publish_stored_copy(copy); !published) return published;
        return transaction->commit();
    }();
    if (!written) discard_stored_copy(copy);
    return written;
}

Expected<Manuscript> import_manuscript(const AppHandle& app, DbState& db, auth::AuthStateWrapper& auth,
                                       const std::string& file_path) {
    auto user = auth::require_user_sub(auth);
    if (!user) return user.error();
    auto parsed = read_manuscript_file(file_path);
    if (!parsed) return parsed.error();
    ImportPlan plan = plan_import(*parsed, *user, format_rfc3339_utc(app.clock()));
    auto copy = copy_manuscript_file(app.data_dir, file_path, plan);
    if (!copy) return copy.error();
    find_characters(*parsed, plan);
    if (auto stored = store_import(db, plan, *copy); !stored) return stored.error();
    // Only now, with the rows committed, may another process's start-up judge
    // the copy: `copy` releases its lock when it goes out of scope here.
    return plan.manuscript;
}

}  // namespace pelmora::import
