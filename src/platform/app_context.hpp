// The application context handed to the shell at start-up: the interface
// files and the values fixed at build time (identity, window, scheme,
// capability set live in config/).
#pragma once

#include <string>

#include "common/expected.hpp"
#include "platform/interface_files.hpp"

namespace pelmora::platform {

struct WindowConfig {
    std::string label;
    std::string title;
    std::string start_page;
    int width = 0;
    int height = 0;
    int min_width = 0;
    int min_height = 0;
};

struct AppContext {
    std::string product_name;
    std::string version;
    std::string bundle_identifier;
    std::string url_scheme;
    WindowConfig main_window;
    InterfaceFileTable interface_files;
};

// Fails only when a compiled-in value is unusable (no start page among the
// interface files, a capability entry that is not a plugin command).
Expected<AppContext> build_app_context(InterfaceFileTable interface_files);

}  // namespace pelmora::platform
