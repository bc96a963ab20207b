/*
 * Measures bracket depth in one scan that tracks strings and escapes, stopping at the first level
 * past the limit.
 */
#include "common/json_nesting.hpp"

namespace pelmora {

bool exceeds_nesting_depth(std::string_view text, size_t max_depth) {
    size_t depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (char byte : text) {
        if (in_string) {
            if (escaped) {
                // The byte after a backslash is passed over, so the quote in \" does not end the
                // string.
                escaped = false;
            } else if (byte == '\\') {
                escaped = true;
            } else if (byte == '"') {
                in_string = false;
            }
            continue;
        }
        switch (byte) {
            case '"': in_string = true; break;
            case '[':
            case '{':
                if (++depth > max_depth) return true;
                break;
            case ']':
            case '}':
                // A stray closer at depth zero is ignored; the unsigned count would otherwise wrap
                // to a huge value.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return false;
}

}  // namespace pelmora
