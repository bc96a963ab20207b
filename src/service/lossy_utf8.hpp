// Bytes from the network as UTF-8 text: each invalid sequence becomes one
// U+FFFD, so a refusal's body can be shown whatever the service sent.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

std::string to_lossy_utf8(std::string_view bytes);

}  // namespace pelmora
