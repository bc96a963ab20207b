/*
 * Loads the characters whose names still await a verdict and later applies the verdicts to them.
 * read_pending_verification first gets the manuscript's language, which also shows that the
 * manuscript belongs to the user, then collects the rows with nlp_verified = 0.
 * apply_name_verdicts takes those characters back with the verdict map and matches them by name,
 * while its statements go by id. Rows may have changed in between, so each statement tests
 * nlp_verified again.
 */
#include "service/pending_characters.hpp"

#include <nlohmann/json.hpp>

#include "common/error_texts.hpp"
#include "db/column_reader.hpp"
#include "db/statement.hpp"

namespace pelmora::service {
namespace {

// The stored passages as a list of texts; anything else (NULL, not JSON, not
// an array of texts) gives no passages rather than a failure.
std::vector<std::string> read_context_snippets(const std::optional<std::string>& stored) {
    if (!stored) return {};
    // With exceptions turned off, text that is not JSON comes back as a discarded value instead of
    // throwing.
    auto parsed = nlohmann::json::parse(*stored, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return {};
    std::vector<std::string> snippets;
    for (const auto& element : parsed) {
        // One element that is not a text empties the whole list: ["a", 1] gives no passages, not
        // "a" alone.
        if (!element.is_string()) return {};
        snippets.push_back(element.get<std::string>());
    }
    return snippets;
}

Expected<std::string> read_language(sqlite3* connection, const std::string& manuscript_id,
                                    const std::string& user_sub) {
    // The user_sub condition is the ownership check for the whole read: the query for characters
    // filters by manuscript alone and relies on this one having run first.
    auto statement =
        Statement::prepare(connection, "SELECT language_code FROM manuscripts WHERE id = ?1 AND user_sub = ?2");
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, manuscript_id, user_sub); !bound) return bound.error();
    auto stepped = statement->step();
    if (!stepped) return stepped.error();
    if (*stepped == StepResult::Done) return make_error(texts::kLanguageNotDetected, ErrorKind::NotFound);
    auto language = columns::optional_text(*statement, 0);
    if (!language) return language.error();
    if (!*language || (*language)->empty()) return make_error(texts::kLanguageNotDetected, ErrorKind::NotFound);
    return std::move(**language);
}

}  // namespace

Expected<PendingVerification> read_pending_verification(sqlite3* connection, const std::string& manuscript_id,
                                                        const std::string& user_sub) {
    PendingVerification pending;
    auto language = read_language(connection, manuscript_id, user_sub);
    if (!language) return language.error();
    pending.language = std::move(*language);

    auto statement = Statement::prepare(connection,
                                        "SELECT id, canonical_name, context_snippets FROM characters\n"
                                        "WHERE manuscript_id = ?1 AND nlp_verified = 0");
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, manuscript_id); !bound) return bound.error();
    while (true) {
        auto stepped = statement->step();
        if (!stepped) return stepped.error();
        if (*stepped == StepResult::Done) break;
        PendingCharacter character;
        PELMORA_READ_COLUMN(character.id, text, *statement, 0);
        PELMORA_READ_COLUMN(character.candidate.name, text, *statement, 1);
        std::optional<std::string> snippets;
        // A column of another kind, NULL included, counts as no passages, and the character is
        // still listed.
        if (statement->column_kind(2) == ColumnKind::Text) snippets = statement->column_text(2);
        character.candidate.context = read_context_snippets(snippets);
        pending.characters.push_back(std::move(character));
    }
    return pending;
}

// Opens no transaction itself, so whether changes made before a failure can be undone is up to the
// caller.
Expected<int64_t> apply_name_verdicts(sqlite3* connection, const std::vector<PendingCharacter>& characters,
                                      const NameVerdicts& verdicts) {
    int64_t confirmed = 0;
    for (const auto& character : characters) {
        auto verdict = verdicts.find(character.candidate.name);
        // Names are matched exactly, so two characters that share one get the same verdict.
        if (verdict == verdicts.end()) continue;
        if (verdict->second) {
            auto updated =
                execute(connection, "UPDATE characters SET nlp_verified = 1 WHERE id = ?1 AND nlp_verified = 0",
                        character.id);
            if (!updated) return updated.error();
            ++confirmed;
            continue;
        }
        // The links must go first: their condition looks up the character row, and once that is
        // deleted it would find nothing and leave the links behind. For a character approved
        // meanwhile, both statements touch no row.
        auto unlinked = execute(connection,
                                "DELETE FROM scene_characters WHERE character_id = ?1 AND EXISTS "
                                "(SELECT 1 FROM characters WHERE id = ?1 AND nlp_verified = 0)",
                                character.id);
        if (!unlinked) return unlinked.error();
        auto deleted = execute(connection, "DELETE FROM characters WHERE id = ?1 AND nlp_verified = 0", character.id);
        if (!deleted) return deleted.error();
    }
    return confirmed;
}

}  // namespace pelmora::service
