// What start-up does with the "manuscripts" folder: it removes every copy
// that no running import owns and that no manuscript row names. Such copies
// are what a process cut short leaves: a copy under its temporary name (cut
// short while copying), a copy under its final name without a row (cut short
// between the rename and the commit, or a deletion cut short after its
// commit). Copies another process is still writing are left alone (see
// stored_copy_lock.hpp).
#pragma once

#include <filesystem>

struct sqlite3;

namespace pelmora::import {

// A missing folder is fine. Failures are written to standard error: a copy
// that cannot be judged or removed is kept for a later start.
void clear_unowned_copies(sqlite3* connection, const std::filesystem::path& manuscripts_dir);

}  // namespace pelmora::import
