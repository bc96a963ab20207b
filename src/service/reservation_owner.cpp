/*
 * Gives each run a fresh name and a locked `.lock` file in one folder, so that others can ask by
 * name whether that run still lives. `take` makes the folder, the name and the lock; the
 * destructor deletes the file while the lock is still held, because members are destroyed only
 * after the destructor's body. The free functions get names as text and pass each through
 * `owner_file`, which yields no path for a malformed one.
 */
#include "service/reservation_owner.hpp"

#include <algorithm>
#include <optional>

#include "common/uuid.hpp"

namespace pelmora::service {
namespace {

constexpr const char* kOwnersFolder = "analysis-runs";
constexpr int kTakeAttempts = 3;

// Names come from the store; only the form the runs write makes a path.
std::optional<std::filesystem::path> owner_file(const std::filesystem::path& data_dir, const std::string& owner) {
    // Neither a dot nor a slash passes, so "../x" yields no path and the result stays inside the
    // folder.
    const bool well_formed = !owner.empty() && owner.size() <= 64 && std::all_of(owner.begin(), owner.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-';
    });
    if (!well_formed) return std::nullopt;
    return data_dir / kOwnersFolder / (owner + ".lock");
}

}  // namespace

Expected<ReservationOwner> ReservationOwner::take(const std::filesystem::path& data_dir) {
    std::error_code error;
    std::filesystem::create_directories(data_dir / kOwnersFolder, error);
    if (error) return make_error(error.message() + ": " + (data_dir / kOwnersFolder).string());
    // A new name is held by nobody but a start clearing stale files, which
    // looks at it for a moment: another name is taken then.
    for (int attempt = 1;; ++attempt) {
        std::string name = new_uuid_v4();
        auto lock = FileLock::try_acquire(*owner_file(data_dir, name));
        if (!lock) return lock.error();
        if (*lock) return ReservationOwner(std::move(name), std::move(**lock));
        if (attempt == kTakeAttempts) return make_error("the new run's lock file is held already: " + name);
    }
}

void clear_stale_owner_files(const std::filesystem::path& data_dir) {
    std::error_code error;
    // When the folder cannot be opened, `error` is set and the iterator equals the end: nothing is
    // cleared.
    for (const auto& entry : std::filesystem::directory_iterator(data_dir / kOwnersFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".lock")) continue;
        // ".lock" is 5 characters: "ab-1.lock" gives the owner "ab-1".
        auto file = owner_file(data_dir, name.substr(0, name.size() - 5));
        if (file) remove_if_unlocked(*file);
    }
}

ReservationOwner::~ReservationOwner() {
    if (name_.empty()) return;  // moved from
    std::error_code ignored;
    std::filesystem::remove(lock_.path(), ignored);
}

bool is_reservation_owner_alive(const std::filesystem::path& data_dir, const std::string& owner) {
    auto file = owner_file(data_dir, owner);
    // A malformed name counts as not alive.
    return file && is_file_locked(*file);
}

void remove_owner_file(const std::filesystem::path& data_dir, const std::string& owner) {
    auto file = owner_file(data_dir, owner);
    std::error_code ignored;
    if (file) std::filesystem::remove(*file, ignored);
}

}  // namespace pelmora::service
