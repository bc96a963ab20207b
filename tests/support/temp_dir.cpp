/*
 * Creates a uniquely named folder and, on destruction, gives the owner full rights down the tree
 * before deleting it.
 */
#include "support/temp_dir.hpp"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace pelmora::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Tests may leave read-only folders, which an ordinary user cannot empty.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    std::error_code walking;
    // The iterator opens a folder only on the increment after visiting it, so rights added in the
    // loop body come in time for the descent.
    for (fs::recursive_directory_iterator entry(path_, walking), end; !walking && entry != end;
         entry.increment(walking)) {
        // symlink_status doesn't follow links, so a link's target outside the tree keeps its mode.
        if (entry->symlink_status(ignored).type() == fs::file_type::directory) {
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(path_, ignored);
}

}  // namespace pelmora::testing
