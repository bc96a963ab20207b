// Showing a URL outside the app: the system's default handler, or a program
// named for an automation run, started detached and without a shell.
#pragma once

#include <string>

#include "common/expected.hpp"

namespace pelmora::platform {

// Shows a URL with the system's default handler (xdg-open).
Expected<void> open_with_system(const std::string& url);

// Runs `program` (looked up on PATH) with the URL as its only argument. A
// failure carries the system's own text and never the URL: a sign-in's URL
// holds its challenge and state.
Expected<void> open_with_program(const std::string& program, const std::string& url);

}  // namespace pelmora::platform
