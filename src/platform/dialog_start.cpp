/*
 * Splits a proposed path into folder and name for a file dialog, and picks a save folder when none
 * is given.
 */
#include "platform/dialog_start.hpp"

#include <glib.h>

#include <algorithm>
#include <filesystem>

namespace pelmora::platform {

DialogStart dialog_start(const std::string& default_path) {
    std::filesystem::path path(default_path);
    if (path.is_absolute()) {
        // A path ending in "/" is all folder: "/home/a/" gives that folder and an empty name.
        if (!path.has_filename()) return {path.string(), ""};
        return {path.parent_path().string(), path.filename().string()};
    }
    std::string name = default_path;
    std::replace(name.begin(), name.end(), '/', '-');
    return {std::nullopt, name};
}

std::string proposed_save_folder() {
    const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, which leads to
    // the home folder.
    if (documents && std::filesystem::is_directory(documents, error)) return documents;
    return g_get_home_dir();
}

}  // namespace pelmora::platform
