// Reading and deleting the stored analyses of one of the signed-in user's
// manuscripts. Another account's manuscript has no stored analyses here.
#include "commands/analysis_cache_commands.hpp"

#include <fmt/format.h>

#include "commands/owned_rows.hpp"
#include "db/record_rows.hpp"
#include "db/statement.hpp"

namespace pelmora {

namespace {

// The newest stored analysis of the manuscript's text version, of the given
// type or of any type.
Expected<std::optional<AnalysisCache>> read_newest_analysis(sqlite3* handle, const std::string& manuscript_id,
                                                            const std::string& version_hash,
                                                            const std::optional<std::string>& analysis_type) {
    // Without a type the newest analysis of any type is wanted, not the
    // "standard" one. A NULL type counts as "standard". RFC 3339 UTC times
    // sort by their text; a NULL time comes last.
    const std::string sql =
        fmt::format("SELECT {} FROM analysis_cache WHERE manuscript_id = ?1 AND version_hash = ?2{} "
                    "ORDER BY generated_at DESC LIMIT 1",
                    select_columns<AnalysisCache>(), analysis_type ? " AND COALESCE(analysis_type, 'standard') = ?3" : "");
    auto statement = Statement::prepare(handle, sql);
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, manuscript_id, version_hash); !bound) return bound.error();
    if (analysis_type) {
        if (auto bound = statement->bind(3, *analysis_type); !bound) return bound.error();
    }
    return read_optional_row<AnalysisCache>(*statement);
}

}  // namespace

Expected<std::optional<AnalysisCache>> get_analysis_cache(DbState& db, auth::AuthStateWrapper& auth,
                                                          const std::string& manuscript_id,
                                                          const std::string& version_hash,
                                                          const std::optional<std::string>& analysis_type) {
    return with_owned_manuscript<std::optional<AnalysisCache>>(db, auth, manuscript_id, [&](sqlite3* handle) {
        return read_newest_analysis(handle, manuscript_id, version_hash, analysis_type);
    });
}

Expected<void> delete_analysis_cache(DbState& db, auth::AuthStateWrapper& auth, const std::string& manuscript_id) {
    return with_owned_manuscript<void>(db, auth, manuscript_id, [&](sqlite3* handle) {
        return execute(handle, "DELETE FROM analysis_cache WHERE manuscript_id = ?1", manuscript_id);
    });
}

Expected<void> delete_analysis_cache_by_type(DbState& db, auth::AuthStateWrapper& auth,
                                             const std::string& manuscript_id, const std::string& analysis_type) {
    // The type is matched as given ("Deep" is not "deep"); NULL counts as
    // "standard".
    return with_owned_manuscript<void>(db, auth, manuscript_id, [&](sqlite3* handle) {
        return execute(handle,
                       "DELETE FROM analysis_cache WHERE manuscript_id = ?1 AND "
                       "COALESCE(analysis_type, 'standard') = ?2",
                       manuscript_id, analysis_type);
    });
}

}  // namespace pelmora
