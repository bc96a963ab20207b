// Word counting by the White_Space property, with a fast path for ASCII.
#include "common/word_count.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <limits>

#include "common/utf8_decoding.hpp"

namespace pelmora {
namespace {

bool is_white_space(int32_t code_point) {
    // White_Space in ASCII: tab, line feed, vertical tab, form feed, carriage return, space.
    if (code_point < 0x80) return code_point == ' ' || (code_point >= 0x09 && code_point <= 0x0D);
    return u_hasBinaryProperty(code_point, UCHAR_WHITE_SPACE);
}

}  // namespace

uint32_t count_words(std::string_view text) {
    uint64_t words = 0;
    bool in_word = false;
    for (std::size_t offset = 0; offset < text.size();) {
        const int32_t code_point = next_code_point(text, offset);
        if (code_point >= 0 && is_white_space(code_point)) {
            in_word = false;
        } else if (!in_word) {
            in_word = true;
            ++words;
        }
    }
    return static_cast<uint32_t>(std::min<uint64_t>(words, std::numeric_limits<uint32_t>::max()));
}

}  // namespace pelmora
