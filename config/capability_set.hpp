// The plugin commands the app's own pages in the window "main" may call. The
// app's own commands are not listed: they are never checked against this set.
#pragma once

#include <array>
#include <string_view>

namespace pelmora::config {

// Each entry is the full command name: "plugin:", the plugin, "|" and the command. Groups and the
// names inside them are in alphabetical order, which makes a missing or doubled entry easy to
// spot. The size is written out and has to change with the list: one entry too many does not
// compile, but one too few does, and leaves an empty name at the end of the array. Permission is
// given by command, not by plugin, so "plugin:store|get" being listed says nothing about other
// store commands; "plugin:fs|read_file" and "plugin:fs|write_file" likewise need an entry each.
inline constexpr std::array<std::string_view, 111> kAllowedPluginCommands = {
    // app
    "plugin:app|bundle_type", "plugin:app|identifier", "plugin:app|name", "plugin:app|register_listener",
    "plugin:app|remove_listener", "plugin:app|shell_version", "plugin:app|version",
    // deep-link
    "plugin:deep-link|get_current",
    // dialog
    "plugin:dialog|ask", "plugin:dialog|confirm", "plugin:dialog|message", "plugin:dialog|open",
    "plugin:dialog|save",
    // event
    "plugin:event|emit", "plugin:event|emit_to", "plugin:event|listen", "plugin:event|unlisten",
    // fs
    "plugin:fs|exists", "plugin:fs|mkdir", "plugin:fs|open", "plugin:fs|read_dir", "plugin:fs|read_file",
    "plugin:fs|read_text_file", "plugin:fs|read_text_file_lines", "plugin:fs|read_text_file_lines_next",
    "plugin:fs|remove", "plugin:fs|write", "plugin:fs|write_file",
    // image
    "plugin:image|from_bytes", "plugin:image|from_path", "plugin:image|new", "plugin:image|rgba",
    "plugin:image|size",
    // menu
    "plugin:menu|append", "plugin:menu|create_default", "plugin:menu|get", "plugin:menu|insert",
    "plugin:menu|is_checked", "plugin:menu|is_enabled", "plugin:menu|items", "plugin:menu|new",
    "plugin:menu|popup", "plugin:menu|prepend", "plugin:menu|remove", "plugin:menu|remove_at",
    "plugin:menu|set_accelerator", "plugin:menu|set_as_app_menu", "plugin:menu|set_as_help_menu_for_nsapp",
    "plugin:menu|set_as_window_menu", "plugin:menu|set_as_windows_menu_for_nsapp", "plugin:menu|set_checked",
    "plugin:menu|set_enabled", "plugin:menu|set_icon", "plugin:menu|set_text", "plugin:menu|text",
    // opener
    "plugin:opener|open_url", "plugin:opener|reveal_item_in_dir",
    // path
    "plugin:path|basename", "plugin:path|dirname", "plugin:path|extname", "plugin:path|is_absolute",
    "plugin:path|join", "plugin:path|normalize", "plugin:path|resolve", "plugin:path|resolve_directory",
    // resources
    "plugin:resources|close",
    // store
    "plugin:store|get", "plugin:store|load", "plugin:store|save", "plugin:store|set",
    // tray
    "plugin:tray|get_by_id", "plugin:tray|new", "plugin:tray|remove_by_id", "plugin:tray|set_icon",
    "plugin:tray|set_icon_as_template", "plugin:tray|set_menu", "plugin:tray|set_show_menu_on_left_click",
    "plugin:tray|set_temp_dir_path", "plugin:tray|set_title", "plugin:tray|set_tooltip",
    "plugin:tray|set_visible",
    // webview
    "plugin:webview|get_all_webviews", "plugin:webview|internal_toggle_devtools",
    "plugin:webview|webview_position", "plugin:webview|webview_size",
    // window
    "plugin:window|available_monitors", "plugin:window|current_monitor", "plugin:window|cursor_position",
    "plugin:window|get_all_windows", "plugin:window|inner_position", "plugin:window|inner_size",
    "plugin:window|internal_toggle_maximize", "plugin:window|is_always_on_top", "plugin:window|is_closable",
    "plugin:window|is_decorated", "plugin:window|is_enabled", "plugin:window|is_focused",
    "plugin:window|is_fullscreen", "plugin:window|is_maximizable", "plugin:window|is_maximized",
    "plugin:window|is_minimizable", "plugin:window|is_minimized", "plugin:window|is_resizable",
    "plugin:window|is_visible", "plugin:window|monitor_from_point", "plugin:window|outer_position",
    "plugin:window|outer_size", "plugin:window|primary_monitor", "plugin:window|scale_factor",
    "plugin:window|theme", "plugin:window|title",
};

// The windows whose pages the set admits.
inline constexpr std::string_view kCapabilityWindow = "main";

// URLs the opener may show, as whole-text glob patterns ("*" is any run).
inline constexpr std::array<std::string_view, 4> kOpenerUrlScope = {"mailto:*", "tel:*", "http://*", "https://*"};

}  // namespace pelmora::config
