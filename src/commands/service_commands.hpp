// The asynchronous commands that reach the analysis service.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/app_handle.hpp"
#include "auth/auth_state.hpp"
#include "common/expected.hpp"
#include "db/db_state.hpp"
#include "models/records.hpp"

namespace pelmora {

using OptionalText = std::optional<std::string>;

// `replace`: a re-run that answers no stored analysis and, on success, leaves
// only its own row of that manuscript and type.
Expected<AnalysisCache> run_analysis(const AppHandle& app, DbState& db, AuthStateWrapper& auth,
                                     const std::string& manuscript_id, const OptionalText& access_token,
                                     const OptionalText& analysis_type, bool replace = false);
Expected<void> submit_feedback(const AppHandle& app, DbState& db, const std::string& body,
                               const OptionalText& access_token);
Expected<int64_t> get_credit_balance(const AppHandle& app, const OptionalText& access_token,
                                     const OptionalText& email);
Expected<std::string> create_checkout_session(const AppHandle& app, const OptionalText& access_token,
                                              const std::string& package_id);
Expected<int64_t> verify_pending_characters(const AppHandle& app, DbState& db, AuthStateWrapper& auth,
                                            const std::string& manuscript_id, const OptionalText& access_token);

}  // namespace pelmora
