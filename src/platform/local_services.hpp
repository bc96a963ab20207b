// The addresses of the outside services for this run. A build configured
// with PELMORA_LOCAL_SERVICES (the default, for `make run`) takes those of the
// local stand-ins from the settings file named by PELMORA_LOCAL_SERVICES_FILE
// when that variable is set; any other build has no code that reads them and
// keeps the addresses it was built with. Nothing the page does reaches this.
#pragma once

#include "common/expected.hpp"
#include "host/app_handle.hpp"

namespace pelmora::platform {

// Replaces `settings` with the stand-ins' addresses when this build and run
// have them; a settings file that cannot be used is an error (the app must
// not start against half of them).
Expected<void> apply_local_services(Settings& settings);

}  // namespace pelmora::platform
