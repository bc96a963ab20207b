// How deep JSON from outside the app may nest. The JSON library copies,
// compares and writes values recursively, so text from a peer (a service
// reply, a call from the page) is measured before it is parsed, and a deeper
// one is refused instead of exhausting the stack.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelmora {

inline constexpr size_t kMaxJsonNestingDepth = 128;

// True when arrays and objects in `text` nest deeper than `max_depth` levels.
// One pass over the bytes without recursion; brackets inside strings do not
// count. Text that is not JSON is measured all the same.
bool exceeds_nesting_depth(std::string_view text, size_t max_depth);

}  // namespace pelmora
