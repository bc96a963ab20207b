// A build for the real services: their addresses are the ones it was built with.
#include "platform/local_services.hpp"

namespace pelmora::platform {

Expected<void> apply_local_services(Settings&) { return {}; }

}  // namespace pelmora::platform
