// The name matcher runs at every character of every scene, so the common case
// (a position that does not start a capitalised word) must cost one or two
// character tests; the tables are consulted only for a capitalised word.
#include "extractor/name_matcher.hpp"

#include "common/code_point_classes.hpp"
#include "common/code_point_spans.hpp"
#include "extractor/lower_case.hpp"

namespace pelmora::extractor {
namespace {

constexpr std::size_t kMinimumWordLength = 3;  // the capital and two lower-case letters
constexpr int kMaximumWords = 3;
constexpr int kMaximumParticles = 2;  // "van der", "de la"

bool is_word_separator(std::string_view text, std::size_t offset) {
    return offset < text.size() && (text[offset] == ' ' || text[offset] == '\t');
}

// "Don't", "Isn't", "Won’t": a word that runs on into an apostrophe and a
// final "t" is a negated verb, not a name; so is "Don t" in texts that lost
// their apostrophes.
bool runs_into_negation(std::string_view text, std::size_t word_end) {
    std::string_view rest = text.substr(word_end);
    if (rest.starts_with('\'') || rest.starts_with(' ')) {
        rest.remove_prefix(1);
    } else if (rest.starts_with("\u2019")) {
        rest.remove_prefix(std::string_view("\u2019").size());
    } else {
        return false;
    }
    if (!rest.starts_with('t')) return false;
    return rest.size() == 1 || !is_letter(code_point_at(rest, 1).code_point);
}

// An upper-case letter and the lower-case letters after it.
CapitalisedRun simple_run(std::string_view text, std::size_t offset) {
    CapitalisedRun run{offset, 0};
    if (offset >= text.size()) return run;
    CodePointSpan span = code_point_at(text, offset);
    if (!is_upper_case_letter(span.code_point)) return run;
    run.end = span.end;
    run.letters = 1;
    while (run.end < text.size()) {
        span = code_point_at(text, run.end);
        if (!is_lower_case_letter(span.code_point)) break;
        run.end = span.end;
        ++run.letters;
    }
    return run;
}

// The byte after an apostrophe (straight or typographic) at `offset`, or 0.
std::size_t after_apostrophe(std::string_view text, std::size_t offset) {
    if (text.substr(offset).starts_with('\'')) return offset + 1;
    if (text.substr(offset).starts_with("\u2019")) return offset + std::string_view("\u2019").size();
    return 0;
}

// A particle as written inside or before a name: lower-case ("de", "van"),
// or capitalised when it opens one ("De Griers", "Van Helsing").
bool is_particle(std::string_view word, const LanguageTables& tables) {
    if (word.empty() || word.size() > 5) return false;
    return tables.name_particles.contains(lower_case(word));
}

// The particles at `offset` ("van der "), each followed by one space or tab,
// when a capitalised word comes after them: the byte where that word starts,
// or `offset` when there are none.
std::size_t skip_particles(std::string_view text, std::size_t offset, const LanguageTables& tables) {
    if (tables.name_particles.empty()) return offset;
    std::size_t position = offset;
    for (int particles = 0; particles < kMaximumParticles; ++particles) {
        std::size_t word_end = position;
        while (word_end < text.size() && is_letter(code_point_at(text, word_end).code_point)) {
            word_end = code_point_at(text, word_end).end;
        }
        if (word_end == position || !is_particle(text.substr(position, word_end - position), tables)) break;
        if (!is_word_separator(text, word_end)) break;
        position = word_end + 1;
        if (simple_run(text, position).letters >= kMinimumWordLength) return position;
    }
    return offset;
}

}  // namespace

CapitalisedRun capitalised_run(std::string_view text, std::size_t offset) {
    CapitalisedRun run = simple_run(text, offset);
    if (run.letters == 0 || run.end >= text.size()) return run;
    // "McBryde", "MacDonald": the inner capital goes on with the word.
    const std::string_view opening = text.substr(offset, run.end - offset);
    std::size_t rest = 0;
    if (opening == "Mc" || opening == "Mac") {
        rest = run.end;
    } else if (run.letters == 1) {
        rest = after_apostrophe(text, run.end);  // "O'Brien", "D'Arcy"
    }
    if (rest == 0) return run;
    const CapitalisedRun second = simple_run(text, rest);
    if (second.letters < kMinimumWordLength) return run;
    return CapitalisedRun{second.end, run.letters + second.letters};
}

// Words are taken one after another. A plain word ("Anna"; the word ends at
// the first character that is not a lower-case letter, so "Anna's", "Anna3"
// and "AnnaMaria" all give "Anna") may end the name. A title that is short
// ("Mr") or carries a full stop ("Mrs.") needs a further word: without one,
// the name ends before it ("Mrs." alone is the one-word name "Mrs").
std::size_t match_name_length(std::string_view text, std::size_t offset, const LanguageTables& tables) {
    const CapitalisedRun first = capitalised_run(text, offset);
    if (first.letters == 0) return 0;
    std::size_t name_end = offset;
    std::size_t position = first.letters < kMinimumWordLength ? skip_particles(text, offset, tables) : offset;
    for (int words = 0; words < kMaximumWords; ++words) {
        const CapitalisedRun run = capitalised_run(text, position);
        if (run.letters == 0 || runs_into_negation(text, run.end)) break;
        const bool dotted = run.end < text.size() && text[run.end] == '.';
        const bool plain = run.letters >= kMinimumWordLength;
        const std::string_view word = text.substr(position, run.end - position);
        std::size_t word_end = run.end;
        const bool title = (dotted || !plain || words > 0) && is_name_title(word, tables);
        if (title && words > 0 && is_word_separator(text, run.end + (dotted ? 1 : 0)) &&
            match_name_length(text, run.end + (dotted ? 2 : 1), tables) > 0) {
            break;  // "Fetch Mr. Bounderby": the title starts another name
        }
        if (title && (dotted || !plain)) {
            if (dotted) word_end = run.end + 1;
            if (plain) name_end = run.end;
        } else if (plain) {
            name_end = run.end;
        } else {
            break;
        }
        // Only a single space or tab joins words; two spaces, a line break or
        // any other white space ends the name.
        if (!is_word_separator(text, word_end)) break;
        position = skip_particles(text, word_end + 1, tables);
    }
    return name_end - offset;
}

std::optional<NameMatch> try_match_name(std::string_view text, const LanguageTables& tables) {
    const std::size_t length = match_name_length(text, 0, tables);
    if (length == 0) return std::nullopt;
    NameMatch match{std::string(text.substr(0, length)), 0};
    for (std::size_t offset = 0; offset < length; offset = code_point_at(text, offset).end) ++match.length;
    return match;
}

std::size_t particles_before(std::string_view text, std::size_t name_offset, const LanguageTables& tables) {
    std::size_t begin = name_offset;
    if (tables.name_particles.empty()) return begin;
    for (int particles = 0; particles < kMaximumParticles; ++particles) {
        if (begin < 2 || (text[begin - 1] != ' ' && text[begin - 1] != '\t')) break;
        std::size_t word_begin = begin - 1;
        while (word_begin > 0) {
            const CodePointSpan span = code_point_before(text, word_begin);
            if (!is_lower_case_letter(span.code_point)) break;
            word_begin = span.begin;
        }
        if (word_begin > 0 && is_letter(code_point_before(text, word_begin).code_point)) break;
        if (!is_particle(text.substr(word_begin, begin - 1 - word_begin), tables)) break;
        begin = word_begin;
    }
    return begin;
}

}  // namespace pelmora::extractor
