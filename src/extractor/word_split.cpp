// Word splitting over UTF-8 by the White_Space property.
#include "extractor/word_split.hpp"

#include <unicode/utf8.h>

#include "extractor/character_classes.hpp"

namespace pelmora::extractor {
namespace {

// Calls on_word(begin, end) for every word's byte range.
template <typename OnWord>
void for_each_word(std::string_view text, OnWord&& on_word) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t offset = 0;
    int32_t word_begin = -1;
    while (offset < length) {
        const int32_t char_begin = offset;
        UChar32 c;
        if (bytes[offset] < 0x80) {
            c = bytes[offset++];
        } else {
            U8_NEXT(bytes, offset, length, c);
        }
        const bool white = c >= 0 && is_white_space(static_cast<char32_t>(c));
        if (white && word_begin >= 0) {
            on_word(word_begin, char_begin);
            word_begin = -1;
        } else if (!white && word_begin < 0) {
            word_begin = char_begin;
        }
    }
    if (word_begin >= 0) on_word(word_begin, length);
}

}  // namespace

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    for_each_word(text, [&](int32_t begin, int32_t end) {
        words.push_back(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
    });
    return words;
}

std::size_t count_words(std::string_view text) {
    std::size_t count = 0;
    for_each_word(text, [&](int32_t, int32_t) { ++count; });
    return count;
}

}  // namespace pelmora::extractor
