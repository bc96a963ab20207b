// The build with local services: the run script names the stand-ins' settings.
#include "platform/local_services.hpp"

#include <cstdlib>

#include "platform/local_services_file.hpp"

namespace pelmora::platform {

Expected<void> apply_local_services(Settings& settings) {
    const char* file = std::getenv("PELMORA_LOCAL_SERVICES_FILE");
    if (!file || *file == '\0') return {};
    auto read = read_local_services_file(file);
    if (!read) return read.error();
    settings = std::move(*read);
    return {};
}

}  // namespace pelmora::platform
