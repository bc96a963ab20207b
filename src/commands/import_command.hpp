// Importing a .docx file or a Scrivener package as a new manuscript.
#pragma once

#include <string>

#include "auth/auth_state.hpp"
#include "common/expected.hpp"
#include "db/db_state.hpp"
#include "host/app_handle.hpp"
#include "models/records.hpp"

namespace pelmora {

Expected<Manuscript> import_manuscript(const AppHandle& app, DbState& db, AuthStateWrapper& auth,
                                       const std::string& file_path);

}  // namespace pelmora
