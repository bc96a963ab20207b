// Script lookups backed by ICU; Hangul syllables by their block, where the
// final consonant is arithmetic (28 finals per initial and medial pair).
#include "extractor/ideographic_text.hpp"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "common/code_point_spans.hpp"

namespace pelmora::extractor {
namespace {

bool is_letter_of(char32_t c, UScriptCode script) {
    if (c < 0x2E80) return false;  // below the CJK radicals, no such letter
    const auto code_point = static_cast<UChar32>(c);
    if ((U_GET_GC_MASK(code_point) & (U_GC_L_MASK | U_GC_NL_MASK)) == 0) return false;
    return uscript_hasScript(code_point, script);
}

constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kLastSyllable = 0xD7A3;
constexpr char32_t kFinalsPerSyllable = 28;

}  // namespace

IdeographicText::IdeographicText(std::string_view scene_text) : text(scene_text) {
    characters.reserve(text.size() / 3);
    offsets.reserve(text.size() / 3 + 1);
    for (std::size_t offset = 0; offset < text.size();) {
        const CodePointSpan span = code_point_at(text, offset);
        characters.push_back(span.code_point);
        offsets.push_back(span.begin);
        offset = span.end;
    }
    offsets.push_back(text.size());
}

bool is_han(char32_t c) { return is_letter_of(c, USCRIPT_HAN); }
bool is_katakana(char32_t c) { return is_letter_of(c, USCRIPT_KATAKANA); }
bool is_hiragana(char32_t c) { return is_letter_of(c, USCRIPT_HIRAGANA); }
bool is_hangul_syllable(char32_t c) { return c >= kFirstSyllable && c <= kLastSyllable; }

bool ends_in_consonant(char32_t syllable) {
    return is_hangul_syllable(syllable) && (syllable - kFirstSyllable) % kFinalsPerSyllable != 0;
}

}  // namespace pelmora::extractor
