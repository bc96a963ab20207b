// A scene's text as the finders of Chinese, Japanese and Korean names read
// it: decoded once into characters, each with the byte where it begins, so
// that a name found among the characters is a view into the scene's text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::extractor {

struct IdeographicText {
    std::string_view text;
    std::u32string characters;
    std::vector<std::size_t> offsets;  // one per character, then the text's size

    explicit IdeographicText(std::string_view text);

    std::size_t size() const { return characters.size(); }
    // The characters [begin, end) as a view into the text.
    std::string_view slice(std::size_t begin, std::size_t end) const {
        return text.substr(offsets[begin], offsets[end] - offsets[begin]);
    }
    // The characters from `position` on: empty past the end.
    std::u32string_view from(std::size_t position) const {
        return std::u32string_view(characters).substr(std::min(position, characters.size()));
    }
    bool has_at(std::size_t position, std::u32string_view word) const { return from(position).starts_with(word); }
    bool ends_at(std::size_t end, std::u32string_view word) const {
        return end >= word.size() && std::u32string_view(characters).substr(end - word.size(), word.size()) == word;
    }
    char32_t at(std::size_t position) const { return position < characters.size() ? characters[position] : 0; }
};

// By Script_Extensions, letters only: "々" is Han, "ー" katakana; their
// punctuation ("。", "・", "「") is none of them.
bool is_han(char32_t c);
bool is_katakana(char32_t c);
bool is_hiragana(char32_t c);
bool is_hangul_syllable(char32_t c);
// A Hangul syllable that ends in a consonant (it has a final jamo), after
// which Korean takes the particles 이, 은, 을, 과 rather than 가, 는, 를, 와.
bool ends_in_consonant(char32_t syllable);

}  // namespace pelmora::extractor
