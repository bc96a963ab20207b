/*
 * Checks the compiled-in values, then copies them into an AppContext. Every allowed plugin command
 * must be recognised as one and contain a "|", and the start page must be found in the interface
 * files. The first check that fails returns its error, and no context is built.
 */
#include "platform/app_context.hpp"

#include <fmt/format.h>

#include "config/app_context.hpp"
#include "config/capability_set.hpp"
#include "platform/plugin_access.hpp"

namespace pelmora::platform {

Expected<AppContext> build_app_context(InterfaceFileTable interface_files) {
    for (auto command : config::kAllowedPluginCommands) {
        if (!is_plugin_command(command) || command.find('|') == std::string_view::npos) {
            return make_error(fmt::format("capability set names no plugin command: {}", command));
        }
    }
    if (!serve_interface_file(interface_files, config::kMainWindowStartPage)) {
        return make_error("the interface files hold no start page");
    }
    AppContext context;
    context.product_name = config::kProductName;
    context.version = config::kVersion;
    context.bundle_identifier = config::kBundleIdentifier;
    context.url_scheme = config::kUrlScheme;
    // Filled by position: the four sizes are all ints, so swapping two would still compile. The
    // order is width, height, minimum width, minimum height.
    context.main_window = WindowConfig{config::kMainWindowLabel,    config::kMainWindowTitle,
                                       config::kMainWindowStartPage, config::kMainWindowWidth,
                                       config::kMainWindowHeight,    config::kMainWindowMinWidth,
                                       config::kMainWindowMinHeight};
    context.interface_files = interface_files;
    return context;
}

}  // namespace pelmora::platform
