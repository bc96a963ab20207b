// The checks every plugin command passes before a plugin sees it: the
// capability set, the opener's URL scope and the run's file scope.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace pelmora::platform {

inline constexpr std::string_view kPluginPrefix = "plugin:";

bool is_plugin_command(std::string_view command);

// Admits a plugin command only when the capability set lists it and the call
// comes from one of the app's own pages in the window the set names;
// otherwise "Command {} not allowed by ACL".
Expected<void> check_capability(std::string_view command, std::string_view window_label, bool from_app_page);

// Whole-text glob match in which "*" stands for any run of characters.
bool glob_matches(std::string_view pattern, std::string_view text);

// The opener shows a URL only when it matches the opener's scope and no
// application is named; otherwise "Not allowed to open url {url}[ with {app}]".
Expected<void> check_opener_url(const std::string& url, const std::optional<std::string>& with_application);

// The paths the writer picked in this run's open and save dialogs: the only
// paths the file commands may touch.
class FileScope {
public:
    void allow(const std::filesystem::path& path);
    // The path as the file commands use it, or "forbidden path: {}".
    Expected<std::filesystem::path> admit(const std::string& path_text) const;

private:
    mutable std::mutex allowed_mutex_;
    std::set<std::filesystem::path> allowed_;  // guards: allowed_mutex_; absolute, lexically normal
};

}  // namespace pelmora::platform
