// Word counting by the White_Space property; an ill-formed byte counts as a
// character of a word.
#include "parser/scrivener/word_count.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <limits>

namespace pelmora::scrivener {

uint32_t count_words(std::string_view text) {
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    uint32_t words = 0;
    bool in_word = false;
    for (int32_t offset = 0; offset < length;) {
        UChar32 code_point;
        U8_NEXT(data, offset, length, code_point);
        const bool is_space = code_point >= 0 && u_isUWhiteSpace(code_point);
        if (!is_space && !in_word && words < std::numeric_limits<uint32_t>::max()) ++words;
        in_word = !is_space;
    }
    return words;
}

}  // namespace pelmora::scrivener
