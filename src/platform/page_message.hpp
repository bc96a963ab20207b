// One message from the page's bridge script, read into a call: the bridge's
// token, the command's name, and its JSON arguments or raw bytes with headers.
// Free of GTK and WebKit, so it is tested headless.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace pelmora::platform {

struct PageCall {
    std::string command;
    nlohmann::json args = nlohmann::json::object();
    std::optional<std::string> bytes;  // a raw-bytes call: its body, decoded
    std::map<std::string, std::string> headers;
};

// The call a message carries, when it is one of the bridge script's own (it
// holds `token`). Fails with the text the page is answered with: a message
// nested deeper than the JSON cap, refused before it is parsed, or one that
// is not the bridge's ("Command {} not allowed by ACL").
Expected<PageCall> read_page_call(std::string_view text, std::string_view token);

}  // namespace pelmora::platform
