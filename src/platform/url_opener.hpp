// Showing a URL outside the app: the system's default handler, or a program
// named for an automation run, started detached and without a shell.
#pragma once

#include <functional>
#include <string>

#include "common/expected.hpp"

namespace pelmora::platform {

// How long after its start a failing opener still counts as "could not show
// the page"; later it is a browser that ran and ended.
inline constexpr int kOpenerWatchSeconds = 10;

// Told, on the GUI loop, that the opener ended in failure within the watch
// (xdg-open with no browser that will start, say): "xdg-open ended with
// status 4".
using OpenerFailed = std::function<void(const std::string& message)>;

// Shows a URL with the system's default handler (xdg-open).
Expected<void> open_with_system(const std::string& url, OpenerFailed on_failure = {});

// Runs `program` (looked up on PATH) with the URL as its only argument. A
// failure carries the system's own text and never the URL: a sign-in's URL
// holds its challenge and state.
Expected<void> open_with_program(const std::string& program, const std::string& url, OpenerFailed on_failure = {});

}  // namespace pelmora::platform
