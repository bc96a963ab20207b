// The kept sign-in: the two items a sign-in or refresh leaves in the secret
// store (the refresh token and the token pair), and the record of a sign-out
// that could not remove them. The record ("signed-out" in the data folder,
// which holds no secret) stands from the moment a sign-out asks the store
// until both items are gone, so a store that refuses (a locked keyring whose
// unlock the writer dismissed) or a crash meanwhile never lets a later start
// or refresh adopt the signed-out writer's sign-in: whatever reaches for the
// store next removes it first. Callers hold the secret lock.
#pragma once

#include <filesystem>

#include "common/expected.hpp"
#include "host/app_handle.hpp"

namespace pelmora::auth {

inline constexpr const char* kSignedOutRecordName = "signed-out";

std::filesystem::path signed_out_record(const AppHandle& app);

// Removes the refresh token, then the token pair. A store that refuses the
// first is not asked for the second: that would be a second unlock prompt.
// A missing item is no failure.
Expected<void> remove_kept_sign_in(const AppHandle& app);

// Ends the session's hold on the store: records the sign-out, removes the
// kept sign-in and, once both items are gone, drops the record. The store's
// refusal is the error; the record then stays.
Expected<void> forget_kept_sign_in(const AppHandle& app);

// Where a sign-out is on record, removes the kept sign-in it left and drops
// the record; with no record, asks nothing of the store. An error means the
// kept sign-in may still be there and must not be used.
Expected<void> settle_recorded_sign_out(const AppHandle& app);

}  // namespace pelmora::auth
