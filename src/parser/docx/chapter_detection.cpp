// The heading patterns are compiled once, without UTF or UCP mode: "\s" and
// "\d" stay ASCII and "(?i)" folds ASCII letters only, so "SCÈNE" does not
// match "scène" and a no-break space does not separate word from number.
#include "parser/docx/chapter_detection.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <limits>
#include <memory>

namespace pelmora::parser::docx {
namespace {

constexpr std::string_view CHAPTER_RE = R"((?i)^(chapter|parte|chapitre|kapitel|capitulo)\s+(\d+|[ivxlcdm]+))";
constexpr std::string_view SCENE_RE = "(?i)^(scene|sc\xC3\xA8ne|szene|escena)\\s+\\d+";

using CompiledPattern = std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)>;
using MatchData = std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)>;

CompiledPattern compile(std::string_view pattern) {
    int error_code = 0;
    PCRE2_SIZE error_offset = 0;
    // These fixed patterns always compile.
    return CompiledPattern(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0,
                                         &error_code, &error_offset, nullptr),
                           pcre2_code_free);
}

// Function-local statics: built on first use, safe against concurrent first use.
const pcre2_code* chapter_pattern() {
    static const CompiledPattern pattern = compile(CHAPTER_RE);
    return pattern.get();
}

const pcre2_code* scene_pattern() {
    static const CompiledPattern pattern = compile(SCENE_RE);
    return pattern.get();
}

std::optional<uint32_t> parse_decimal(std::string_view digits) {
    uint64_t value = 0;
    for (char digit : digits) {
        value = value * 10 + static_cast<uint64_t>(digit - '0');
        if (value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

uint64_t roman_letter_value(char letter) {
    switch (letter) {
        case 'i': case 'I': return 1;
        case 'v': case 'V': return 5;
        case 'x': case 'X': return 10;
        case 'l': case 'L': return 50;
        case 'c': case 'C': return 100;
        case 'd': case 'D': return 500;
        case 'm': case 'M': return 1000;
        default: return 0;
    }
}

// Read right to left: a letter smaller than the one after it is subtracted
// ("IV" is 4), any other added, so loose forms still give a number ("IIX" is 10).
std::optional<uint32_t> parse_roman(std::string_view letters) {
    // A 64-bit total cannot overflow on any text that fits in memory; the
    // result is refused when it does not fit in 32 bits.
    uint64_t total = 0;
    uint64_t previous = 0;
    for (auto letter = letters.rbegin(); letter != letters.rend(); ++letter) {
        const uint64_t value = roman_letter_value(*letter);
        if (value < previous) {
            total = total > value ? total - value : 0;
        } else {
            total += value;
        }
        previous = value;
    }
    if (total > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    return static_cast<uint32_t>(total);
}

}  // namespace

std::optional<uint32_t> detect_chapter(std::string_view text) {
    const pcre2_code* pattern = chapter_pattern();
    MatchData match(pcre2_match_data_create_from_pattern(pattern, nullptr), pcre2_match_data_free);
    if (!match) return std::nullopt;
    const int result = pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match.get(), nullptr);
    if (result < 3) return std::nullopt;
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(match.get());
    const std::string_view number = text.substr(offsets[4], offsets[5] - offsets[4]);
    if (number.empty()) return std::nullopt;
    if (number.front() >= '0' && number.front() <= '9') return parse_decimal(number);
    return parse_roman(number);
}

bool is_scene_heading_line(std::string_view text) {
    const pcre2_code* pattern = scene_pattern();
    MatchData match(pcre2_match_data_create_from_pattern(pattern, nullptr), pcre2_match_data_free);
    if (!match) return false;
    return pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match.get(), nullptr) > 0;
}

}  // namespace pelmora::parser::docx
