// Word counting by the White_Space property, with a fast path for ASCII.
#include "parser/word_count.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

#include <limits>

namespace pelmora::parser {
namespace {

bool is_ascii_white_space(uint8_t byte) {
    // White_Space in ASCII: tab, line feed, vertical tab, form feed, carriage return, space.
    return byte == ' ' || (byte >= 0x09 && byte <= 0x0D);
}

}  // namespace

uint32_t count_words(std::string_view text) {
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int64_t>(text.size());
    uint64_t words = 0;
    bool in_word = false;
    int64_t offset = 0;
    while (offset < length) {
        bool white_space;
        if (data[offset] < 0x80) {
            white_space = is_ascii_white_space(data[offset]);
            ++offset;
        } else {
            UChar32 code_point;
            // U8_NEXT works on 32-bit offsets; feed it a window that always holds one sequence.
            int32_t step = 0;
            const auto window = static_cast<int32_t>(std::min<int64_t>(length - offset, 4));
            U8_NEXT(data + offset, step, window, code_point);
            white_space = code_point >= 0 && u_hasBinaryProperty(code_point, UCHAR_WHITE_SPACE);
            offset += step;
        }
        if (white_space) {
            in_word = false;
        } else if (!in_word) {
            in_word = true;
            ++words;
        }
    }
    return static_cast<uint32_t>(std::min<uint64_t>(words, std::numeric_limits<uint32_t>::max()));
}

}  // namespace pelmora::parser
