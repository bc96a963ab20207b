// import_manuscript: from a chosen file to a stored manuscript, written in one
// transaction together with its scenes, characters and scene links.
#include "commands/import_command.hpp"

#include "commands/import_characters.hpp"
#include "commands/import_copy.hpp"
#include "commands/import_record.hpp"
#include "commands/import_write.hpp"
#include "common/lossy_utf8.hpp"
#include "common/rfc3339_clock.hpp"
#include "common/uuid.hpp"
#include "db/statement.hpp"
#include "extractor/extract.hpp"
#include "parser/parser.hpp"

namespace pelmora {

namespace fs = std::filesystem;

Expected<Manuscript> import_manuscript(const AppHandle& app, DbState& db, AuthStateWrapper& auth,
                                       const std::string& file_path) {
    auto user = require_user_sub(auth);
    if (!user) return user.error();
    // The system would read the path only up to the NUL and open another file.
    if (file_path.find('\0') != std::string::npos) {
        return make_error("The file path contains a NUL character", ErrorKind::InvalidArgument);
    }
    auto parsed = parser::parse(file_path);
    if (!parsed) return parsed.error();

    import::ImportPlan plan;
    plan.user_sub = *user;
    plan.parsed = &*parsed;
    plan.manuscript = import::manuscript_record(*parsed, format_rfc3339_utc(app.clock()));
    Manuscript& m = plan.manuscript;

    const fs::path final_path = app.data_dir / "manuscripts" / (m.id + "." + parsed->file_format);
    auto copy = import::make_stored_copy(file_path, final_path);
    if (!copy) return copy.error();
    // The column holds text; a data directory whose path is not UTF-8 is
    // stored with U+FFFD in place of those bytes, which the deletion knows.
    m.file_path = to_lossy_utf8(final_path.native());

    plan.scene_ids.reserve(parsed->scenes.size());
    for (auto& scene : parsed->scenes) {
        plan.scene_ids.push_back(new_uuid_v4());
        plan.scene_inputs.push_back(extractor::SceneInput{plan.scene_ids.back(), std::move(scene.content)});
    }
    plan.characters = extractor::extract(plan.scene_inputs);
    // Before the lock: the search for excerpts may take a while.
    plan.context_snippets = import::review_snippets(parsed->character_sheets, plan.scene_inputs, plan.characters);

    auto written = [&]() -> Expected<void> {
        auto connection = db.connection.lock();
        if (!connection) return connection.error();
        sqlite3* handle = (*connection)->get();
        auto transaction = Transaction::begin(handle);
        if (!transaction) return transaction.error();
        if (auto rows = import::write_manuscript(handle, plan); !rows) return rows;
        // The copy takes its final name inside the transaction, so that a
        // failed commit can take it away again.
        if (auto published = import::publish_stored_copy(*copy); !published) return published;
        return transaction->commit();
    }();
    if (!written) {
        import::discard_stored_copy(*copy);
        return written.error();
    }
    // Only now, with the rows committed, may another process's start-up judge
    // the copy: `copy` releases its lock here.
    return m;
}

}  // namespace pelmora
