// Puts the platform's secret store into the app handle: the Secret Service
// when the build has it, otherwise the headless empty store stays.
#pragma once

#include "host/app_handle.hpp"

namespace pelmora::platform {

void install_platform_secrets(AppHandle& app);

}  // namespace pelmora::platform
