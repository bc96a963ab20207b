// The mark that a run is settling an analysis reservation: the lock on a
// file named after the run in "analysis-runs" of the data directory, held
// while the run lives. The system lets it go when the run's process ends in
// any way, so a reservation whose owner was killed is told apart from one
// whose submission is still on its way, in this process or another.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "common/expected.hpp"
#include "common/file_lock.hpp"

namespace pelmora::service {

class ReservationOwner {
public:
    // A new owner name and its file, locked.
    static Expected<ReservationOwner> take(const std::filesystem::path& data_dir);

    ReservationOwner(ReservationOwner&& other) noexcept
        : name_(std::exchange(other.name_, std::string())), lock_(std::move(other.lock_)) {}
    ReservationOwner& operator=(ReservationOwner&&) = delete;
    // The file goes before its lock: a run that tests the owner meanwhile
    // finds no file, or a locked one, never a new holder.
    ~ReservationOwner();

    const std::string& name() const { return name_; }

private:
    ReservationOwner(std::string name, FileLock lock) : name_(std::move(name)), lock_(std::move(lock)) {}
    std::string name_;
    FileLock lock_;
};

// Whether the run named `owner` still lives.
bool is_reservation_owner_alive(const std::filesystem::path& data_dir, const std::string& owner);

// Removes the file a run that ended without a word (a kill) left.
void remove_owner_file(const std::filesystem::path& data_dir, const std::string& owner);

// Removes every run's file whose run is gone (killed, or in a process that
// ended): at start, so that none is left behind for good.
void clear_stale_owner_files(const std::filesystem::path& data_dir);

}  // namespace pelmora::service
