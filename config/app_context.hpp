// The application context that is fixed when the app is built: identity,
// the one window, the URL scheme, and the scheme the interface files are
// served from. Nothing here is read at run time.
#pragma once

namespace pelmora::config {

inline constexpr const char* kProductName = "Pelmora";
inline constexpr const char* kVersion = "1.0.0";
inline constexpr const char* kBundleIdentifier = "com.pelmora.desktop";
inline constexpr const char* kPackageName = "pelmora-desktop";

// The one window.
inline constexpr const char* kMainWindowLabel = "main";
inline constexpr const char* kMainWindowTitle = "Pelmora";
inline constexpr const char* kMainWindowStartPage = "index.html";
inline constexpr int kMainWindowWidth = 1440;
inline constexpr int kMainWindowHeight = 1080;
inline constexpr int kMainWindowMinWidth = 1100;
inline constexpr int kMainWindowMinHeight = 700;

// URLs of this scheme that the system opens are handed to the running app.
inline constexpr const char* kUrlScheme = "pelmora";

// The interface files are served from a scheme of their own, distinct from
// the URL scheme above, so an opened "pelmora://" URL can never load a page.
inline constexpr const char* kInterfaceScheme = "pelmora-app";
inline constexpr const char* kInterfaceOrigin = "pelmora-app://localhost";

}  // namespace pelmora::config
