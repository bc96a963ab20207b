/*
 * Decides whether a plugin command, a URL or a file path is admitted, by comparing it with fixed
 * lists or with the paths picked during this run. Whatever matches nothing is refused with an
 * error naming it. FileScope is the only part with state, and its mutex guards both adding and
 * looking up.
 */
#include "platform/plugin_access.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "config/app_context.hpp"
#include "config/capability_set.hpp"

namespace pelmora::platform {

bool is_plugin_command(std::string_view command) { return command.starts_with(kPluginPrefix); }

Expected<void> check_capability(std::string_view command, std::string_view window_label, bool from_app_page) {
    const auto& allowed = config::kAllowedPluginCommands;
    bool listed = std::find(allowed.begin(), allowed.end(), command) != allowed.end();
    if (listed && from_app_page && window_label == config::kCapabilityWindow) return {};
    return make_error(fmt::format("Command {} not allowed by ACL", command));
}

bool glob_matches(std::string_view pattern, std::string_view text) {
    // Iterative wildcard match: remember the last "*" and retry from there.
    std::size_t pattern_pos = 0, text_pos = 0;
    // For "a*c" and "abcc", the star first stands for nothing, then for "b", which uses up the
    // pattern with one "c" left over. The retry stretches it to "bc", and the last "c" matches.
    std::size_t star_pos = std::string_view::npos, star_text_pos = 0;
    while (text_pos < text.size()) {
        if (pattern_pos < pattern.size() && pattern[pattern_pos] == '*') {
            star_pos = pattern_pos++;
            star_text_pos = text_pos;
        } else if (pattern_pos < pattern.size() && pattern[pattern_pos] == text[text_pos]) {
            ++pattern_pos;
            ++text_pos;
        } else if (star_pos != std::string_view::npos) {
            pattern_pos = star_pos + 1;
            text_pos = ++star_text_pos;
        } else {
            return false;
        }
    }
    while (pattern_pos < pattern.size() && pattern[pattern_pos] == '*') ++pattern_pos;
    return pattern_pos == pattern.size();
}

Expected<void> check_opener_url(const std::string& url, const std::optional<std::string>& with_application) {
    if (with_application) return make_error(fmt::format("Not allowed to open url {} with {}", url, *with_application));
    for (auto pattern : config::kOpenerUrlScope) {
        if (glob_matches(pattern, url)) return {};
    }
    return make_error(fmt::format("Not allowed to open url {}", url));
}

void FileScope::allow(const std::filesystem::path& path) {
    std::scoped_lock lock(allowed_mutex_);
    // Normalised the same way as in admit, so "/a/../b" and "/b" are one entry.
    allowed_.insert(path.lexically_normal());
}

Expected<std::filesystem::path> FileScope::admit(const std::string& path_text) const {
    std::filesystem::path path(path_text);
    // Relative paths are refused outright, without a lookup.
    if (path.is_absolute()) {
        path = path.lexically_normal();
        std::scoped_lock lock(allowed_mutex_);
        if (allowed_.count(path)) return path;
    }
    return make_error(fmt::format("forbidden path: {}", path_text));
}

}  // namespace pelmora::platform
