// The answer of a command whose body is still to be written.
#pragma once

#include <fmt/format.h>

#include "common/error_texts.hpp"
#include "common/expected.hpp"

namespace pelmora {

inline Error not_implemented(const char* command) {
    return make_error(fmt::format(fmt::runtime(texts::kNotImplemented), command));
}

}  // namespace pelmora
