#include "import/stored_copy_cleanup.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "common/file_descriptor.hpp"
#include "common/folder_listing.hpp"
#include "db/statement.hpp"
#include "import/stored_copy.hpp"
#include "import/stored_copy_lock.hpp"
#include "import/stored_copy_removal.hpp"

namespace pelmora::import {
namespace {

namespace fs = std::filesystem;

// An error counts as "named": a copy is only removed when the store says for
// certain that no manuscript has it.
bool is_named_by_a_row(sqlite3* connection, const CopyName& copy) {
    auto statement = Statement::prepare(connection, "SELECT 1 FROM manuscripts WHERE id = ?1 AND file_format = ?2");
    if (!statement) return true;
    if (!statement->bind(1, copy.manuscript_id) || !statement->bind(2, copy.file_format)) return true;
    auto stepped = statement->step();
    return !stepped || *stepped == StepResult::Row;
}

struct UnownedCopy {
    fs::path path;
    FileDescriptor lock;  // held until the copy is gone
};

// Under the folder's exclusive lock, so that every copy of a running import
// is already locked: the copies that nobody holds and no row names.
std::vector<UnownedCopy> find_unowned_copies(sqlite3* connection, const fs::path& manuscripts_dir) {
    std::vector<UnownedCopy> unowned;
    // No folder yet, or no locks on this file system: nothing can be judged.
    auto folder_lock = lock_copies_folder(manuscripts_dir, FolderLockKind::Exclusive);
    if (!folder_lock) return unowned;
    FolderListing folder = list_open_folder(folder_lock->get());
    if (!folder) return unowned;
    while (const dirent* entry = ::readdir(folder.get())) {
        const CopyName name = read_copy_name(entry->d_name);
        if (name.kind == CopyNameKind::Other) continue;
        auto lock = try_lock_entry(folder_lock->get(), entry->d_name);
        if (!lock) continue;  // a running import's, or not a copy at all
        if (name.kind == CopyNameKind::Final && is_named_by_a_row(connection, name)) continue;
        unowned.push_back(UnownedCopy{manuscripts_dir / entry->d_name, std::move(*lock)});
    }
    return unowned;
}

}  // namespace

void clear_unowned_copies(sqlite3* connection, const fs::path& manuscripts_dir) {
    // The folder's lock is released before removing: a large package must not
    // hold up another process's import.
    for (const auto& copy : find_unowned_copies(connection, manuscripts_dir)) {
        if (auto removed = remove_copy_tree(copy.path); !removed) {
            std::fprintf(stderr, "Start-up: could not remove a stored copy: %s\n", removed.error().message.c_str());
        }
    }
}

}  // namespace pelmora::import
