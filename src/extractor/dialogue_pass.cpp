// Lines are taken from the decoded scene at each line feed and trimmed of
// white space (which also removes a carriage return before the line feed).
// This pass ignores what precedes the name, so it counts independently of the
// mention pass.
#include "extractor/dialogue_pass.hpp"

#include <unicode/utf8.h>

#include "extractor/character_classes.hpp"
#include "extractor/name_matcher.hpp"
#include "extractor/stop_names.hpp"
#include "extractor/word_tables.hpp"

namespace pelmora::extractor {
namespace {

// The verb must stand as a word of its own: "said", "said." and "said" at
// the end of the line qualify, "saidx" does not. Ideographs are letters, so
// "说" directly followed by another ideograph is not an attribution.
bool begins_with_speech_verb(std::string_view rest) {
    for (std::string_view verb : DIALOGUE_VERBS) {
        if (!rest.starts_with(verb)) continue;
        if (rest.size() == verb.size()) return true;
        const auto* bytes = reinterpret_cast<const uint8_t*>(rest.data());
        auto offset = static_cast<int32_t>(verb.size());
        UChar32 next;
        U8_NEXT(bytes, offset, static_cast<int32_t>(rest.size()), next);
        if (next < 0 || !is_letter(static_cast<char32_t>(next))) return true;
    }
    return false;
}

void count_line(std::string_view text, const DecodedText& decoded, std::size_t begin, std::size_t end,
                SceneTally& tally) {
    const std::u32string_view characters = decoded.characters;
    const std::size_t length = match_name_length(characters.substr(begin, end - begin));
    if (length == 0) return;
    const std::size_t name_begin = decoded.byte_offsets[begin];
    const std::string_view name = text.substr(name_begin, decoded.byte_offsets[begin + length] - name_begin);
    if (is_stop_name(name)) return;

    // Only spaces and tabs separate the name from its verb; a no-break space
    // does not.
    std::size_t rest_begin = begin + length;
    while (rest_begin < end && (characters[rest_begin] == U' ' || characters[rest_begin] == U'\t')) ++rest_begin;
    const std::size_t rest_byte = decoded.byte_offsets[rest_begin];
    const std::string_view rest = text.substr(rest_byte, decoded.byte_offsets[end] - rest_byte);
    if (!begins_with_speech_verb(rest)) return;
    NameCounts& counts = tally[name];
    ++counts.mentions;
    ++counts.dialogue;
}

}  // namespace

void count_dialogue_attributions(std::string_view text, const DecodedText& decoded, SceneTally& tally) {
    const std::u32string& characters = decoded.characters;
    std::size_t line_begin = 0;
    while (line_begin <= characters.size()) {
        std::size_t line_end = characters.find(U'\n', line_begin);
        if (line_end == std::u32string::npos) line_end = characters.size();
        std::size_t begin = line_begin;
        std::size_t end = line_end;
        while (begin < end && is_white_space(characters[begin])) ++begin;
        while (end > begin && is_white_space(characters[end - 1])) --end;
        if (begin < end) count_line(text, decoded, begin, end, tally);
        line_begin = line_end + 1;
    }
}

}  // namespace pelmora::extractor
