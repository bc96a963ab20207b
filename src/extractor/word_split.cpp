// Word splitting over UTF-8 by the White_Space property.
#include "extractor/word_split.hpp"

#include "common/utf8_decoding.hpp"
#include "extractor/character_classes.hpp"

namespace pelmora::extractor {

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    constexpr std::size_t kNoWord = std::string_view::npos;
    std::size_t word_begin = kNoWord;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t char_begin = offset;
        const int32_t c = next_code_point(text, offset);
        // An ill-formed sequence counts as a character of a word.
        const bool white = c >= 0 && is_white_space(static_cast<char32_t>(c));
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

}  // namespace pelmora::extractor
