/*
 * Builds a Generic error from the number the caller passes, without reading errno itself.
 */
#include "common/file_system_error.hpp"

#include <fmt/format.h>

#include <cstring>

namespace pelmora {

Error file_system_error(int error_number, const std::filesystem::path& path) {
    return make_error(fmt::format("{}: {}", std::strerror(error_number), path.string()));
}

}  // namespace pelmora
