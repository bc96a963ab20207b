// The commands with which the writer curates a manuscript's characters: add,
// approve, merge and delete. Each acts only on characters of the signed-in
// user's manuscripts; any other id changes nothing.
#include "commands/character_commands.hpp"

#include "commands/owned_rows.hpp"
#include "common/error_texts.hpp"
#include "common/unicode_text.hpp"
#include "common/uuid.hpp"
#include "db/record_rows.hpp"
#include "db/statement.hpp"

namespace pelmora {

Expected<Character> add_character(const AppHandle& app, DbState& db, auth::AuthStateWrapper& auth,
                                  const std::string& manuscript_id, const std::string& name,
                                  const std::optional<std::string>& aliases) {
    auto user = auth::require_user_sub(auth);
    if (!user) return user.error();
    std::string canonical_name = trim_unicode(name);
    if (canonical_name.empty()) return make_error(texts::kNameCannotBeEmpty, ErrorKind::InvalidArgument);

    auto connection = db.connection.lock();
    if (!connection) return connection.error();
    sqlite3* handle = (*connection)->get();
    auto owned = is_owned_manuscript(handle, manuscript_id, *user);
    if (!owned) return owned.error();
    // Answered as the insert answers a manuscript id that names nothing.
    if (!*owned) return make_error(texts::kForeignKeyConstraintFailed, ErrorKind::Database);

    // Added by hand means confirmed, certain, and not yet seen in any scene.
    Character character;
    character.id = new_uuid_v4();
    character.manuscript_id = manuscript_id;
    character.canonical_name = std::move(canonical_name);
    character.aliases = aliases;  // as typed: not trimmed, not split
    character.total_appearances = 0;
    character.extracted_at = format_rfc3339_utc(app.clock());
    character.confidence = 1.0;
    character.nlp_verified = true;
    auto inserted = insert_record(handle, character);
    if (!inserted) return inserted.error();
    return character;
}

Expected<void> delete_character(DbState& db, auth::AuthStateWrapper& auth, const std::string& character_id) {
    return with_owned_character(db, auth, character_id, [&](sqlite3* handle) -> Expected<void> {
        // One transaction, so a failure never leaves a character without its links.
        auto transaction = Transaction::begin(handle);
        if (!transaction) return transaction.error();
        if (auto deleted = execute(handle, "DELETE FROM scene_characters WHERE character_id = ?1", character_id);
            !deleted) {
            return deleted.error();
        }
        if (auto deleted = execute(handle, "DELETE FROM characters WHERE id = ?1", character_id); !deleted) {
            return deleted.error();
        }
        return transaction->commit();
    });
}

Expected<void> merge_characters(DbState& db, auth::AuthStateWrapper& auth, const std::string& source_id,
                                const std::string& target_id) {
    auto user = auth::require_user_sub(auth);
    if (!user) return user.error();
    // Folding a character into itself would delete it; there is nothing to do.
    if (source_id == target_id) return {};

    auto connection = db.connection.lock();
    if (!connection) return connection.error();
    sqlite3* handle = (*connection)->get();
    auto source_manuscript = owned_character_manuscript(handle, source_id, *user);
    if (!source_manuscript) return source_manuscript.error();
    if (!*source_manuscript) return {};
    // Without this check a missing target would lose the source, and a target
    // elsewhere would tie two manuscripts together through the links.
    auto target_manuscript = owned_character_manuscript(handle, target_id, *user);
    if (!target_manuscript) return target_manuscript.error();
    if (*target_manuscript != *source_manuscript) {
        return make_error(texts::kMergeTargetNotInManuscript, ErrorKind::NotFound);
    }

    auto transaction = Transaction::begin(handle);
    if (!transaction) return transaction.error();
    // Where the target already has a link to a scene, OR IGNORE leaves the
    // source's link as it was; the next statement drops those leftovers.
    if (auto moved = execute(handle, "UPDATE OR IGNORE scene_characters SET character_id = ?1 WHERE character_id = ?2",
                             target_id, source_id);
        !moved) {
        return moved.error();
    }
    if (auto dropped = execute(handle, "DELETE FROM scene_characters WHERE character_id = ?1", source_id); !dropped) {
        return dropped.error();
    }
    // A source without a total counts 0; a target without one keeps none.
    if (auto summed = execute(handle,
                              "UPDATE characters SET total_appearances = total_appearances + "
                              "COALESCE((SELECT total_appearances FROM characters WHERE id = ?1), 0) WHERE id = ?2",
                              source_id, target_id);
        !summed) {
        return summed.error();
    }
    if (auto deleted = execute(handle, "DELETE FROM characters WHERE id = ?1", source_id); !deleted) {
        return deleted.error();
    }
    return transaction->commit();
}

Expected<void> approve_character(DbState& db, auth::AuthStateWrapper& auth, const std::string& character_id) {
    // Confirmed characters need no snippets to be reviewed by.
    return with_owned_character(db, auth, character_id, [&](sqlite3* handle) {
        return execute(handle, "UPDATE characters SET nlp_verified = 1, context_snippets = NULL WHERE id = ?1",
                       character_id);
    });
}

}  // namespace pelmora
