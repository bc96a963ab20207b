// Lines are taken from the scene at each line feed and trimmed of white space
// (which also removes a carriage return before the line feed).
// This pass ignores what precedes the name, so it counts independently of the
// mention pass.
#include "extractor/dialogue_pass.hpp"

#include "common/code_point_classes.hpp"
#include "common/code_point_spans.hpp"
#include "extractor/name_matcher.hpp"
#include "extractor/name_opening.hpp"
#include "extractor/stop_names.hpp"

namespace pelmora::extractor {
namespace {

// The verb must stand as a word of its own: "said", "said." and "said" at
// the end of the line qualify, "saidx" does not. Ideographs are letters, so
// "说" directly followed by another ideograph is not an attribution. Every
// verb is made of letters, so the run of letters that opens the rest must be
// one.
bool begins_with_speech_verb(std::string_view rest, const LanguageTables& tables) {
    std::size_t end = 0;
    while (end < rest.size()) {
        const CodePointSpan span = code_point_at(rest, end);
        if (!is_letter(span.code_point)) break;
        end = span.end;
    }
    return end > 0 && tables.speech_verbs.contains(rest.substr(0, end));
}

// `line` is trimmed and not empty. "And Anna said" is Anna's line; "The
// Doctor said" is nobody's.
void count_line(std::string_view line, const LanguageTables& tables, SceneTally& tally) {
    std::size_t length = match_name_length(line, 0, tables);
    if (length == 0) return;
    const NameOpening opening = open_name(line, 0, tables);
    if (opening.after_article) return;
    if (opening.after_function_word) length = match_name_with_particles(line, opening.name_offset, tables);
    const std::string_view name = line.substr(opening.name_offset, length);
    if (is_stop_name(name, tables)) return;

    // Only spaces and tabs separate the name from its verb; a no-break space
    // does not.
    std::size_t rest_begin = opening.name_offset + length;
    while (rest_begin < line.size() && (line[rest_begin] == ' ' || line[rest_begin] == '\t')) ++rest_begin;
    if (!begins_with_speech_verb(line.substr(rest_begin), tables)) return;
    NameCounts& counts = tally[name];
    ++counts.occurrences;
    ++counts.mentions;
    ++counts.dialogue;
    ++counts.informative;
}

std::string_view trim_white_space(std::string_view line) {
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end) {
        const CodePointSpan span = code_point_at(line, begin);
        if (!is_white_space(span.code_point)) break;
        begin = span.end;
    }
    while (end > begin) {
        const CodePointSpan span = code_point_before(line, end);
        if (!is_white_space(span.code_point)) break;
        end = span.begin;
    }
    return line.substr(begin, end - begin);
}

}  // namespace

void count_dialogue_attributions(std::string_view text, const LanguageTables& tables, SceneTally& tally) {
    std::size_t line_begin = 0;
    while (line_begin <= text.size()) {
        std::size_t line_end = text.find('\n', line_begin);
        if (line_end == std::string_view::npos) line_end = text.size();
        const std::string_view line = trim_white_space(text.substr(line_begin, line_end - line_begin));
        if (!line.empty()) count_line(line, tables, tally);
        line_begin = line_end + 1;
    }
}

}  // namespace pelmora::extractor
