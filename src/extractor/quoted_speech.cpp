// Each line is read once, left to right, tracking the speech that is open
// and the mark that will close it. The right single quotation mark doubles as
// the apostrophe ("don’t"), so it closes speech only where no letter follows.
#include "extractor/quoted_speech.hpp"

#include <optional>

#include "common/code_point_classes.hpp"
#include "common/code_point_spans.hpp"

namespace pelmora::extractor {
namespace {

bool is_dialogue_dash(char32_t c) { return c == U'\u2014' || c == U'\u2013' || c == U'\u2015'; }

struct OpenSpeech {
    char32_t opening = 0;    // 0 for speech opened by a dash
    char32_t closing = 0;
    char32_t closing_alternative = 0;
    int depth = 1;           // the same opening mark nested inside
};

// The speech that `mark` opens, if it opens any where it stands.
std::optional<OpenSpeech> speech_opened_by(char32_t mark, char32_t previous) {
    switch (mark) {
        case U'"': return OpenSpeech{mark, U'"'};
        case U'\u201C': return OpenSpeech{mark, U'\u201D'};              // “…”
        case U'\u201E': return OpenSpeech{mark, U'\u201C', U'\u201D'};   // „…“ and „…”
        case U'\u00AB': return OpenSpeech{mark, U'\u00BB'};              // «…»
        case U'\u00BB': return OpenSpeech{mark, U'\u00AB'};              // »…«
        case U'\u300C': return OpenSpeech{mark, U'\u300D'};              // 「…」
        case U'\u300E': return OpenSpeech{mark, U'\u300F'};              // 『…』
        case U'\u2018':                                                  // ‘…’, not a stray apostrophe
            if (is_letter(previous)) return std::nullopt;
            return OpenSpeech{mark, U'\u2019'};
        default:
            return std::nullopt;
    }
}

bool closes(const OpenSpeech& speech, char32_t mark, char32_t next) {
    if (speech.opening == 0) return is_dialogue_dash(mark);
    if (mark != speech.closing && (speech.closing_alternative == 0 || mark != speech.closing_alternative)) {
        return false;
    }
    return mark != U'\u2019' || !is_letter(next);
}

bool opens_with_dash(std::string_view line) {
    for (std::size_t offset = 0; offset < line.size();) {
        const CodePointSpan span = code_point_at(line, offset);
        if (!is_white_space(span.code_point)) return is_dialogue_dash(span.code_point);
        offset = span.end;
    }
    return false;
}

void append_narration(std::string_view line, std::string& narration) {
    const bool dash_line = opens_with_dash(line);
    std::optional<OpenSpeech> speech;
    char32_t previous = 0;
    for (std::size_t offset = 0; offset < line.size();) {
        const CodePointSpan span = code_point_at(line, offset);
        const char32_t mark = span.code_point;
        if (!speech) {
            if (dash_line && is_dialogue_dash(mark)) {
                speech = OpenSpeech{};
            } else {
                speech = speech_opened_by(mark, previous);
            }
            if (speech) {
                narration += ' ';
            } else {
                narration.append(line.substr(span.begin, span.end - span.begin));
            }
        } else {
            const char32_t next = span.end < line.size() ? code_point_at(line, span.end).code_point : 0;
            if (closes(*speech, mark, next)) {
                if (--speech->depth == 0) speech.reset();
            } else if (mark == speech->opening && speech->closing != speech->opening) {
                ++speech->depth;
            }
        }
        previous = mark;
        offset = span.end;
    }
}

}  // namespace

std::string without_quoted_speech(std::string_view text) {
    std::string narration;
    narration.reserve(text.size());
    std::size_t line_begin = 0;
    while (true) {
        std::size_t line_end = text.find('\n', line_begin);
        if (line_end == std::string_view::npos) line_end = text.size();
        append_narration(text.substr(line_begin, line_end - line_begin), narration);
        if (line_end == text.size()) break;
        narration += '\n';
        line_begin = line_end + 1;
    }
    return narration;
}

}  // namespace pelmora::extractor
