// Every character position is tried as the start of a name; a match moves the
// scan past the whole name, so no name is ever found inside another. Function
// words that open a match are dropped and the rest counted as a name after
// lower-case text ("And Emma"); a name that opens with a title is counted
// wherever the sentence stands ("Mr. Knightley" after a full stop).
#include "extractor/mention_pass.hpp"

#include <algorithm>
#include <vector>

#include "common/code_point_classes.hpp"
#include "common/code_point_spans.hpp"
#include "extractor/lower_case.hpp"
#include "extractor/name_context.hpp"
#include "extractor/name_matcher.hpp"
#include "extractor/name_opening.hpp"
#include "extractor/pronoun_after.hpp"
#include "extractor/stop_names.hpp"

namespace pelmora::extractor {
namespace {

// What may stand directly before a counted name (white space aside): text
// running on in lower case, or punctuation that opens a clause, a quotation or
// a parenthesis. Sentence ends, closing quotes, digits and letters without
// case all leave the name uncounted.
bool opens_a_name(char32_t previous) {
    if (is_lower_case_letter(previous)) return true;
    switch (previous) {
        case U'"': case U'(': case U',': case U'-': case U':': case U';': case U'[':
        case U'\u201C': case U'\u201E': case U'\u00AB':
            return true;
        default:
            return false;
    }
}

// "Do not fear, Sahib," "Listen, Jake.": a name between a comma and a comma
// or a sentence's end addresses someone. One that opens a quotation ("Emma,
// come here") may as well be its subject, and one cried out there ("Aha!")
// as well an exclamation.
bool addresses_someone(std::string_view text, std::size_t name_end, char32_t previous) {
    if (previous != U',' || name_end >= text.size()) return false;
    switch (text[name_end]) {
        case ',': case '.': case '!': case '?': case ';':
            return true;
        default:
            break;
    }
    // French sets a space before "!", "?" and ";" ("Non, Sire !").
    std::size_t after = name_end;
    while (after < text.size() && is_white_space(code_point_at(text, after).code_point)) {
        after = code_point_at(text, after).end;
    }
    return after > name_end && after < text.size() && (text[after] == '!' || text[after] == '?' || text[after] == ';');
}

// Within a sentence, where a capital marks a name: after lower-case text or
// a comma or semicolon. After an opening quotation mark, a parenthesis, a
// colon or a dash every word may be capitalised.
bool within_a_sentence(char32_t previous) {
    return is_lower_case_letter(previous) || previous == U',' || previous == U';';
}

// "Mr. Knightley", "Captain Morstan": a title before a name marks a person.
bool opens_with_title(std::string_view name, const LanguageTables& tables) {
    const std::size_t first_word_end = name.find_first_of(" \t");
    return first_word_end != std::string_view::npos && is_name_title(name.substr(0, first_word_end), tables);
}

// The word right after a name, after one space, as written: its letters,
// at most as many as the longest word looked up there. Empty when none.
std::string_view word_after(std::string_view text, std::size_t name_end) {
    if (name_end + 1 >= text.size() || text[name_end] != ' ') return {};
    constexpr std::size_t kLongestBytes = 24;
    std::size_t end = name_end + 1;
    while (end < text.size() && end - name_end <= kLongestBytes) {
        const CodePointSpan span = code_point_at(text, end);
        if (!is_letter(span.code_point)) break;
        end = span.end;
    }
    return text.substr(name_end + 1, end - name_end - 1);
}

bool is_possessive(std::string_view text, std::size_t name_end) {
    const std::string_view rest = text.substr(name_end);
    return rest.starts_with("'s") || rest.starts_with("\u2019s");
}

bool is_digit_at(std::string_view text, std::size_t offset) {
    return offset < text.size() && text[offset] >= '0' && text[offset] <= '9';
}

// "on Sunday", "last Sunday", "Sunday morning", "May 5", "5 May", "May I":
// a weekday or a month that reads as a date or a word.
bool reads_as_date(std::string_view text, std::size_t name_begin, std::size_t name_end,
                   const std::string& word_before, std::string_view next_word, const LanguageTables& tables) {
    if (is_possessive(text, name_end)) return false;  // "Sunday's paper" may be anyone's
    if (tables.date_words_before.contains(word_before) || tables.date_words_after.contains(next_word)) return true;
    if (text.substr(name_end).starts_with(' ') && is_digit_at(text, name_end + 1)) return true;
    return name_begin >= 2 && text[name_begin - 1] == ' ' && is_digit_at(text, name_begin - 2);
}

// The names of the sentence being read, for the pairs of names that show two
// people: two names of its narration, or a name called in a quotation and
// the speaker's name that attributes it ("'Tom,' said Mr. Gradgrind"; in
// "'Newland,' she said, and Archer smiled" the narration names the one
// called). A quotation and the words around it are read as one sentence; a
// sentence ends at a full stop, a question or an exclamation mark outside
// quotation marks, and at a line feed. A quotation mark opens a quotation
// outside one and closes it inside, whichever way the language turns its
// marks ("…", “…”, «…», »…«); „ only opens.
class SentenceNames {
public:
    explicit SentenceNames(ScenePairs* pairs) : pairs_(pairs) {}

    void read(char32_t code_point) {
        switch (code_point) {
            case U'"': case U'\u201C': case U'\u201D': case U'\u00AB': case U'\u00BB':
                in_quotation_ = !in_quotation_;
                break;
            case U'\u201E':
                in_quotation_ = true;
                break;
            case U'\n':
                in_quotation_ = false;
                end_sentence();
                break;
            case U'.': case U'!': case U'?':
                if (!in_quotation_) end_sentence();
                break;
            default:
                break;
        }
    }

    void add(std::string_view name, bool called, bool speaks) {
        if (!pairs_) return;
        unsigned roles = 0;
        if (called) roles |= kCalled;
        if (!in_quotation_) roles |= speaks ? kNarrated | kSpeaker : kNarrated;
        if (roles != 0) names_.push_back({name, roles});
    }

    void end_sentence() {
        std::sort(names_.begin(), names_.end(),
                  [](const SentenceName& left, const SentenceName& right) { return left.name < right.name; });
        std::size_t distinct = 0;
        for (std::size_t index = 0; index < names_.size(); ++index) {
            if (distinct > 0 && names_[distinct - 1].name == names_[index].name) {
                names_[distinct - 1].roles |= names_[index].roles;
            } else {
                names_[distinct++] = names_[index];
            }
        }
        for (std::size_t first = 0; first < distinct; ++first) {
            for (std::size_t second = first + 1; second < distinct; ++second) {
                const unsigned one = names_[first].roles;
                const unsigned other = names_[second].roles;
                const bool narrated = (one & kNarrated) && (other & kNarrated);
                const bool answered = ((one & kCalled) && (other & kSpeaker)) || ((one & kSpeaker) && (other & kCalled));
                if (narrated || answered) pairs_->emplace_back(names_[first].name, names_[second].name);
            }
        }
        names_.clear();
    }

private:
    static constexpr unsigned kNarrated = 1;
    static constexpr unsigned kCalled = 2;
    static constexpr unsigned kSpeaker = 4;

    struct SentenceName {
        std::string_view name;
        unsigned roles;
    };

    ScenePairs* pairs_;
    std::vector<SentenceName> names_;
    bool in_quotation_ = false;
};

}  // namespace

void count_mentions(std::string_view text, const LanguageTables& tables, SceneTally& tally, ScenePairs* pairs) {
    SentenceNames sentence(pairs);
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t length = match_name_length(text, position, tables);
        if (length == 0) {
            const CodePointSpan span = code_point_at(text, position);
            if (pairs) sentence.read(span.code_point);
            position = span.end;
            continue;
        }
        const std::size_t match_position = position;
        const NameOpening opening = open_name(text, match_position, tables);
        if (opening.after_function_word) length = match_name_with_particles(text, opening.name_offset, tables);
        // "van der Luyden": particles before the name belong to it, though
        // not before a title ("de St. Eustache" is "St. Eustache").
        const bool plain_match =
            !opening.after_function_word && !opens_with_title(text.substr(match_position, length), tables);
        const std::size_t name_begin = plain_match ? particles_before(text, match_position, tables) : opening.name_offset;
        const std::size_t name_end = opening.name_offset + length;
        const std::string_view name = text.substr(name_begin, name_end - name_begin);
        position = name_end;
        const StopNameCheck stop = check_stop_name(name, tables);
        if (stop.stop) continue;

        // The word before the whole match decides; after dropped function
        // words, the last of them stands directly before the name.
        const NameContext context =
            context_before(text, opening.after_function_word ? match_position : name_begin, tables);
        const std::string word_before =
            opening.after_function_word ? lower_case(opening.last_dropped) : context.lowered_word;
        NameCounts evidence;
        evidence.after_determiner =
            tables.determiners.contains(word_before) ||
                    (!opening.after_function_word && determiner_further_back(text, name_begin, tables))
                ? 1
                : 0;
        // "in Oliver's room" puts the room, not Oliver, somewhere.
        const bool possessive = is_possessive(text, name_end);
        evidence.after_place_preposition =
            !possessive && (tables.place_prepositions.contains(word_before) || ends_a_longer_name(text, context, tables))
                ? 1
                : 0;
        evidence.after_strong_place_preposition =
            !possessive &&
                    (tables.strong_place_prepositions.contains(word_before) || follows_a_place_noun(text, context, tables))
                ? 1
                : 0;
        evidence.after_person_noun = tables.person_nouns.contains(word_before) ? 1 : 0;
        evidence.after_younger_word = tables.younger_words.contains(word_before) ? 1 : 0;
        const std::string_view next_word = word_after(text, name_end);
        if (stop.holds_calendar_word) {
            evidence.date_signs = reads_as_date(text, name_begin, name_end, word_before, next_word, tables) ? 1 : 0;
        }

        const bool titled = !opening.after_function_word && opens_with_title(name, tables);
        bool counted = false;
        if (opening.after_function_word) {
            counted = !opening.after_article && !is_name_article(context.lowered_word, tables);
        } else if (!context.previous) {
            counted = titled;  // the name opens the scene
        } else {
            counted = (opens_a_name(context.previous->code_point) || titled) &&
                      !is_name_article(context.lowered_word, tables);
        }
        if (counted) {
            evidence.mentions = 1;
            // "…," said Sunday; May exclaimed. A speech verb before a name
            // that follows no quotation may report what a place is ("he said
            // Coketown was busy", "a town called Coketown").
            const bool said_before = !opening.after_function_word && tables.speech_verbs.contains(word_before) &&
                                     follows_a_quotation(text, context.word_begin);
            evidence.beside_speech_verb = said_before || tables.speech_verbs.contains(next_word) ? 1 : 0;
            const PersonSex pronoun = pronoun_after(text, name_end, tables);
            evidence.male_pronouns = pronoun == PersonSex::kMale ? 1 : 0;
            evidence.female_pronouns = pronoun == PersonSex::kFemale ? 1 : 0;
            evidence.vocative =
                context.previous && addresses_someone(text, name_end, context.previous->code_point) ? 1 : 0;
            const bool informative = titled || opening.after_function_word ||
                                     (context.previous && within_a_sentence(context.previous->code_point));
            evidence.informative = informative ? 1 : 0;
        }
        sentence.add(name, evidence.vocative > 0, evidence.beside_speech_verb > 0);
        if (evidence.mentions + evidence.after_determiner + evidence.after_place_preposition +
                evidence.after_strong_place_preposition + evidence.beside_speech_verb + evidence.after_person_noun +
                evidence.after_younger_word +
                evidence.date_signs ==
            0) {
            continue;
        }
        evidence.occurrences = 1;
        tally[name].add(evidence);
    }
    if (pairs) sentence.end_sentence();
}

}  // namespace pelmora::extractor
