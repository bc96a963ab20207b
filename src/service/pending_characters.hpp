// The store's side of name verification: reading the pending characters of a
// manuscript before the request, applying the verdicts after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/expected.hpp"
#include "service/name_verification.hpp"

struct sqlite3;

namespace pelmora::service {

struct PendingCharacter {
    std::string id;
    NameCandidate candidate;
};

struct PendingVerification {
    std::string language;
    std::vector<PendingCharacter> characters;
};

// The manuscript's language and its pending characters. A manuscript that is
// not the user's, is unknown, or has no language fails with "manuscript
// language not detected".
Expected<PendingVerification> read_pending_verification(sqlite3* connection, const std::string& manuscript_id,
                                                        const std::string& user_sub);

// Confirms (true) or deletes with its scene links (false) each character by
// its verdict, in the order of `characters`; a name without a verdict stays
// pending. Only characters that are still pending are touched: one that the
// writer approved while the request was out is kept. Returns the number of
// confirmations; the first database failure ends the walk, keeping what was
// applied before it.
Expected<int64_t> apply_name_verdicts(sqlite3* connection, const std::vector<PendingCharacter>& characters,
                                      const NameVerdicts& verdicts);

}  // namespace pelmora::service
