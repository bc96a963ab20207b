/*
 * Delegates to the shared decoder, with PlusSign::Space selecting form-style plus handling.
 */
#include "auth/percent_encoding.hpp"

namespace pelmora::auth {

std::string percent_decode(std::string_view text) { return decode_percent_escapes(text, PlusSign::Space); }

}  // namespace pelmora::auth
