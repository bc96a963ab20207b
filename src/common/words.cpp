// Word boundaries by the White_Space property, with a fast path for ASCII.
#include "common/words.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <limits>

#include "common/utf8_decoding.hpp"

namespace pelmora {
namespace {

// False for an ill-formed sequence (a negative value), which belongs to a word.
bool is_white_space(int32_t code_point) {
    if (code_point < 0) return false;
    // White_Space in ASCII: tab, line feed, vertical tab, form feed, carriage return, space.
    if (code_point < 0x80) return code_point == ' ' || (code_point >= 0x09 && code_point <= 0x0D);
    return u_hasBinaryProperty(code_point, UCHAR_WHITE_SPACE);
}

}  // namespace

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    constexpr std::size_t kNoWord = std::string_view::npos;
    std::size_t word_begin = kNoWord;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t char_begin = offset;
        const bool white = is_white_space(next_code_point(text, offset));
        if (white && word_begin != kNoWord) {
            words.push_back(text.substr(word_begin, char_begin - word_begin));
            word_begin = kNoWord;
        } else if (!white && word_begin == kNoWord) {
            word_begin = char_begin;
        }
    }
    if (word_begin != kNoWord) words.push_back(text.substr(word_begin));
    return words;
}

uint32_t count_words(std::string_view text) {
    uint64_t words = 0;
    bool in_word = false;
    for (std::size_t offset = 0; offset < text.size();) {
        if (is_white_space(next_code_point(text, offset))) {
            in_word = false;
        } else if (!in_word) {
            in_word = true;
            ++words;
        }
    }
    return static_cast<uint32_t>(std::min<uint64_t>(words, std::numeric_limits<uint32_t>::max()));
}

}  // namespace pelmora
