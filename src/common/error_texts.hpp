// The fixed texts that the core answers with. Tests and the interface compare
// them character for character, so they live in one place.
#pragma once

namespace pelmora::texts {

inline constexpr const char* kNotAuthenticated = "Not authenticated";
inline constexpr const char* kPoisonedLock = "poisoned lock: another task failed inside";
inline constexpr const char* kQueryReturnedNoRows = "Query returned no rows";
inline constexpr const char* kNameCannotBeEmpty = "name cannot be empty";
inline constexpr const char* kUnsupportedFileFormat = "Unsupported file format: {}";
inline constexpr const char* kScrivenerNotADirectory =
    "{} is not a directory — only .scriv packages (macOS) are supported";
inline constexpr const char* kNoScrivxFile = "No .scrivx file found in {}";
inline constexpr const char* kInvalidColumnType = "Invalid column type {} at index: {}, name: {}";
inline constexpr const char* kLanguageNotDetected = "manuscript language not detected";
// SQLite's own text for an insert that names no manuscript; a manuscript of
// another account is answered with the same text.
inline constexpr const char* kForeignKeyConstraintFailed = "FOREIGN KEY constraint failed";
inline constexpr const char* kMergeTargetNotInManuscript =
    "Cannot merge: the character to merge into does not exist in this manuscript";

inline constexpr const char* kBackendUnreachable = "backend unreachable: {}";
inline constexpr const char* kBackendError = "backend error {}: {}";
inline constexpr const char* kInsufficientCredits = "insufficient_credits:{}:{}";
inline constexpr const char* kRateLimited = "rate_limited";

inline constexpr const char* kCommandNotFound = "Command {} not found";
inline constexpr const char* kInvalidArgs = "invalid args `{}` for command `{}`: {}";
inline constexpr const char* kMissingRequiredKey = "command {} missing required key {}";
inline constexpr const char* kBytesPayload =
    "command {} expected a value for key {} but the IPC call used a bytes payload";

inline constexpr const char* kFailedToSetupApp = "Failed to setup app: {}";

}  // namespace pelmora::texts
