// Commands on the stored analyses of one manuscript.
#pragma once

#include <optional>
#include <string>

#include "auth/auth_state.hpp"
#include "common/expected.hpp"
#include "db/db_state.hpp"
#include "models/records.hpp"

namespace pelmora {

// Three outcomes need telling apart: an error, success with an empty optional, and success with a
// record, so test the Expected before the optional. Unlike in the delete by type, `analysis_type`
// may be left out.
Expected<std::optional<AnalysisCache>> get_analysis_cache(DbState& db, auth::AuthStateWrapper& auth,
                                                          const std::string& manuscript_id,
                                                          const std::string& version_hash,
                                                          const std::optional<std::string>& analysis_type);
// Neither delete reports a count; success tells only that no error arose.
Expected<void> delete_analysis_cache(DbState& db, auth::AuthStateWrapper& auth, const std::string& manuscript_id);
Expected<void> delete_analysis_cache_by_type(DbState& db, auth::AuthStateWrapper& auth,
                                             const std::string& manuscript_id, const std::string& analysis_type);

}  // namespace pelmora
