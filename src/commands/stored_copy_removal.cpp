#include "commands/stored_copy_removal.hpp"

#include <system_error>

namespace pelmora {
namespace {

// True when `candidate` is `folder` itself or lies below it; both must be
// canonical paths.
bool is_within(const std::filesystem::path& candidate, const std::filesystem::path& folder) {
    auto candidate_part = candidate.begin();
    for (auto folder_part = folder.begin(); folder_part != folder.end(); ++folder_part, ++candidate_part) {
        if (candidate_part == candidate.end() || *candidate_part != *folder_part) return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> stored_copy_inside(const std::filesystem::path& manuscripts_dir,
                                                        const std::string& stored_path) {
    std::filesystem::path path(stored_path);
    if (!path.is_absolute()) return std::nullopt;
    // A package folder may be named with a trailing slash.
    if (path.filename().empty()) path = path.parent_path();
    // A last component of "." or ".." would make the entry the folder itself
    // or one of its parents.
    const auto name = path.filename();
    if (name.empty() || name == "." || name == "..") return std::nullopt;

    std::error_code error;
    const auto root = std::filesystem::canonical(manuscripts_dir, error);
    if (error) return std::nullopt;
    // Resolving the parent follows every "..", and every symbolic link on the
    // way, so a path that only looks as if it were inside the folder fails
    // the test below.
    const auto parent = std::filesystem::canonical(path.parent_path(), error);
    if (error || !is_within(parent, root)) return std::nullopt;

    auto entry = parent / name;
    // The import copies real files and folders; a link at that place is not
    // ours to follow, wherever it points.
    const auto status = std::filesystem::symlink_status(entry, error);
    if (error || status.type() == std::filesystem::file_type::symlink) return std::nullopt;
    return entry;
}

void remove_stored_copy(const std::filesystem::path& manuscripts_dir, const std::string& stored_path) {
    auto entry = stored_copy_inside(manuscripts_dir, stored_path);
    if (!entry) return;
    std::error_code ignored;
    // remove_all deletes links found inside a package folder, never what they
    // point at.
    if (std::filesystem::is_directory(*entry, ignored)) {
        std::filesystem::remove_all(*entry, ignored);
    } else {
        std::filesystem::remove(*entry, ignored);
    }
}

}  // namespace pelmora
