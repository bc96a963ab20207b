// Words as the core splits texts (names, samples): maximal runs of characters
// that are not Unicode White_Space; and words as a manuscript's length is
// counted, the way word processors count them. Ill-formed UTF-8 bytes count
// as word characters.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pelmora {

// The words of `text`, in order, as views into it.
std::vector<std::string_view> split_words(std::string_view text);

// The number of words, without building them. The count saturates at the
// largest 32-bit value (the width a scene's count is stored in) rather than
// wrapping.
uint32_t count_words(std::string_view text);

// The number of words of a manuscript's text, as word processors count them:
// each Han ideograph, Hiragana and Katakana character is a word, since those
// scripts do not put spaces between words; every other run of characters
// between white space and such characters is one word when it holds a letter
// or a digit, or when white space (or the end of the text) stands on both
// its sides. Latin, Cyrillic and Korean texts count as by `count_words`;
// the punctuation between ideographs ("，", "。", "「") is no word. Saturates
// like `count_words`.
uint32_t count_manuscript_words(std::string_view text);

}  // namespace pelmora
