// The program's entry into the shell. Returns the process's exit status.
#pragma once

namespace pelmora::platform {

// Options: "--automation" lets WebKit's automation drive the window (for the
// end-to-end tests), and only then are the PELMORA_AUTOMATION_* variables
// read (automation_overrides.hpp); the other arguments are URLs of the app's
// scheme.
int run(int argc, char** argv);

}  // namespace pelmora::platform
