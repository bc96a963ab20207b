// What each of Chinese, Japanese and Korean contributes to finding the names
// of a manuscript written without capital letters: where the text shows that
// a run of characters names a person (before a speech verb, before an
// honorific or a title), and, once the names are known, where a scene
// mentions them and where it gives one of them a line of dialogue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "extractor/ideographic_text.hpp"
#include "extractor/scene_tally.hpp"

namespace pelmora::extractor {

// What the places a run of characters stands in show about it: that it
// names a person (before a speech verb, an honorific), or that it names a
// thing or a quality ("元気がない": only things are absent with ない). The
// whole manuscript weighs the one against the other.
struct NameSigns {
    uint32_t person = 0;
    uint32_t no_person = 0;
};
using NameEvidence = std::unordered_map<std::u32string, NameSigns>;

// The names the evidence of the whole manuscript established.
class KnownNames {
public:
    void add(std::u32string name);
    bool empty() const { return names_.empty(); }
    // The length of the longest name at `position`, or 0.
    std::size_t longest_at(const IdeographicText& text, std::size_t position) const;
    // The length of the longest name that ends just before `end`, or 0.
    std::size_t longest_ending_at(const IdeographicText& text, std::size_t end) const;
    bool contains(std::u32string_view name) const { return names_.contains(name); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u32string_view name) const { return std::hash<std::u32string_view>{}(name); }
    };
    // Looked up at every character of a scene, without building a string.
    std::unordered_set<std::u32string, Hash, std::equal_to<>> names_;
    std::unordered_set<char32_t> first_characters_;
    std::size_t longest_ = 0;
};

struct IdeographicRules {
    void (*collect_evidence)(const IdeographicText& text, NameEvidence& evidence);
    // The mention pass: each place where a known name stands as a name.
    void (*count_mentions)(const IdeographicText& text, const KnownNames& names, SceneTally& tally);
    // The dialogue pass: each known name that a speech verb follows. It adds
    // to dialogue only, as the mention pass has already counted the name.
    void (*count_attributions)(const IdeographicText& text, const KnownNames& names, SceneTally& tally);
};

const IdeographicRules& chinese_name_rules();
const IdeographicRules& japanese_name_rules();
const IdeographicRules& korean_name_rules();

// Whether `word` is one of `table`'s entries.
template <std::size_t N>
bool is_one_of(std::u32string_view word, const std::u32string_view (&table)[N]) {
    for (std::u32string_view entry : table) {
        if (entry == word) return true;
    }
    return false;
}

// Numerals as Chinese and Japanese write them in words.
inline constexpr std::u32string_view kHanNumerals = U"〇零一二三四五六七八九十百千万两兩几幾半";

// A number or an ordinal in Han numerals, with at most one of `counters`
// after it ("第二件", "三次", "二十"): no name, though it stands where names
// do ("“第二件，你……”"). A name may hold a numeral after other characters
// ("张三", "十三妹").
inline bool is_quantity(std::u32string_view word, std::u32string_view counters) {
    if (word.starts_with(U'第')) return true;
    std::size_t numerals = 0;
    while (numerals < word.size() && kHanNumerals.find(word[numerals]) != std::u32string_view::npos) ++numerals;
    if (numerals == 0) return false;
    return numerals == word.size() ||
           (numerals + 1 == word.size() && counters.find(word.back()) != std::u32string_view::npos);
}

}  // namespace pelmora::extractor
