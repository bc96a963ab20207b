// Chinese writes no spaces, so a name is told from the words around it by
// function characters (的, 了, 是, 把, 他, 说, …), which seldom stand in a
// name: the run of other characters that opens a sentence before a speech
// verb is a name, and so is a surname before a title ("王先生") and a run
// called at the start of a quotation. Names are two or three characters
// long, and end before the adverb that ties the speech to what went before
// ("宝玉因说道"). Once known, a name is counted wherever it is written, the
// longest known name first, since nothing but the names themselves marks
// where they begin.
#include <algorithm>

#include "common/code_point_classes.hpp"
#include "extractor/chinese_words.hpp"
#include "extractor/ideographic_rules.hpp"

namespace pelmora::extractor {
namespace {

using namespace chinese;

bool holds(std::u32string_view characters, char32_t c) { return characters.find(c) != std::u32string_view::npos; }

bool is_latin_letter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'\uFF21' && c <= U'\uFF3A') ||
           (c >= U'\uFF41' && c <= U'\uFF5A');
}

// Ideographs other than function characters, and Latin letters ("阿Q").
bool is_name_character(char32_t c) {
    if (holds(kFunctionCharacters, c)) return false;
    return is_han(c) || is_latin_letter(c);
}

// A speech verb at `verb` that ends its word: "说：", "道“", "问。", "说了，".
bool is_speech_verb_at(const IdeographicText& text, std::size_t verb) {
    if (!holds(kSpeechVerbs, text.at(verb))) return false;
    std::size_t next = verb + 1;
    if (text.at(next) == U'了') ++next;
    return next >= text.size() || !is_letter(text.at(next));
}

// How many characters at the end of `before` are words of manner, which
// stand between a speaker and the verb; at least one character is left.
std::size_t manner_words_ending(std::u32string_view before) {
    if (before.empty()) return 0;
    std::size_t end = before.size();
    for (bool skipped = true; skipped;) {
        skipped = false;
        for (std::u32string_view word : kMannerWords) {
            if (word.back() != before[end - 1]) continue;  // most words fail here, cheaply
            if (end > word.size() && before.substr(0, end).ends_with(word)) {
                end -= word.size();
                skipped = true;
                break;
            }
        }
    }
    return before.size() - end;
}

// Where the speaker's name ends, before the words of manner that follow it.
std::size_t skip_manner_words(const IdeographicText& text, std::size_t end) {
    return end - manner_words_ending(std::u32string_view(text.characters).substr(0, end));
}

std::u32string_view title_ending(std::u32string_view name) {
    for (std::u32string_view title : kTitles) {
        if (name.ends_with(title)) return title;
    }
    return {};
}

// A given name before a title is the name ("家明少爷": "家明"); a surname
// keeps its title ("王先生"). Empty for a title alone.
std::u32string_view without_title(std::u32string_view run) {
    const std::u32string_view title = title_ending(run);
    if (title.empty()) {
        const bool kin = run.size() > kShortestName && holds(kKinshipEndings, run.back());
        return kin ? run.substr(0, run.size() - 1) : run;
    }
    const std::u32string_view before = run.substr(0, run.size() - title.size());
    if (before.empty()) return {};
    if (before.size() > 1) return before;
    return holds(kNotSurnames, before.front()) ? std::u32string_view{} : run;
}

// A run without the locative written onto its start: "里宝玉" (after
// "这"), "屋里宝玉".
std::u32string_view without_locative(std::u32string_view run) {
    if (run.size() > kShortestName && holds(kLocativesOpening, run.front()) && !run.starts_with(kSurnameOfLocative)) {
        run.remove_prefix(1);
    } else if (run.size() > kShortestName + 1 && holds(kLocativesAfterNoun, run[1])) {
        run.remove_prefix(2);
    }
    return run;
}

// A run that stands where names do but is a word: for people or for
// everyone ("大家", "人人"), an adverb ("勉强"), a number ("第二件").
bool is_no_name(std::u32string_view run) {
    if (is_one_of(run, kPersonWords) || is_one_of(run, kAdverbs)) return true;
    if (run.size() == 2 && run[0] == run[1] && holds(kEveryWhenDoubled, run[0])) return true;
    return is_quantity(run, kCounters);
}

// The name that a run of name characters before a speech verb stands for,
// or nothing. A run too long for a name ends in a phrase of manner, and
// the name before it ends where an adverb begins ("宝玉忙起身": "宝玉").
std::u32string_view as_name(std::u32string_view run) {
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (std::u32string_view opener : kOpeners) {
            if (run.starts_with(opener)) {
                run.remove_prefix(opener.size());
                stripped = true;
            }
        }
    }
    run = without_locative(run);
    if (!run.empty() && holds(kPlaceEndings, run.back())) return {};
    run = without_title(run);
    if (run.size() > kLongestName) {
        run = without_title(run.substr(0, run.size() - kMannerPhrase));
        run.remove_suffix(manner_words_ending(run));
    }
    if (run.size() < kShortestName || run.size() > kLongestName || is_no_name(run)) return {};
    return run;
}

// The whole run of name characters that ends at `end`, when it is short
// enough to start with a name.
std::u32string_view run_ending_at(const IdeographicText& text, std::size_t end) {
    std::size_t begin = end;
    while (begin > 0 && is_name_character(text.at(begin - 1))) {
        if (end - --begin > kLongestRunBeforeVerb) return {};
    }
    return std::u32string_view(text.characters).substr(begin, end - begin);
}

// Whether the run that begins at `begin` opens its sentence, with nothing
// but function characters other than pronouns before it ("。只见宝玉").
bool opens_sentence(const IdeographicText& text, std::size_t begin) {
    for (; begin > 0; --begin) {
        const char32_t before = text.at(begin - 1);
        if (holds(kSentenceStarts, before)) return true;
        if (!holds(kFunctionCharacters, before) || holds(kPronouns, before)) {
            return false;
        }
    }
    return true;
}

// A name called at the start of a quotation: followed by "你" or "您"
// ("“孔乙己，你脸上……”"), or alone before the speaker is named
// ("“林师傅，”家明说").
std::u32string_view called_name(const IdeographicText& text, std::size_t quote) {
    if (text.at(quote) != U'“' && text.at(quote) != U'「') return {};
    std::size_t end = quote + 1;
    while (is_name_character(text.at(end))) {
        if (++end - quote > kLongestRunBeforeVerb) return {};
    }
    if (text.at(end) != U'，') return {};
    const char32_t after = text.at(end + 1);
    if (after != U'你' && after != U'您' && after != U'”' && after != U'」') return {};
    const std::u32string_view name = without_title(std::u32string_view(text.characters).substr(quote + 1, end - quote - 1));
    if (name.size() < kShortestName || name.size() > kLongestName) return {};
    if (is_no_name(name) || is_one_of(name, kOpeners)) return {};
    return name;
}

void collect_evidence(const IdeographicText& text, NameEvidence& evidence) {
    for (std::size_t position = 0; position < text.size(); ++position) {
        if (is_speech_verb_at(text, position)) {
            const std::u32string_view run = run_ending_at(text, skip_manner_words(text, position));
            const std::u32string_view name = as_name(run);
            if (!name.empty() && opens_sentence(text, static_cast<std::size_t>(run.data() - text.characters.data()))) {
                ++evidence[std::u32string(name)].person;
            }
            continue;
        }
        if (const std::u32string_view name = called_name(text, position); !name.empty()) {
            ++evidence[std::u32string(name)].person;
        }
        // A surname and its title, as a run of their own: "见王先生来了".
        for (std::u32string_view title : kTitles) {
            if (!text.has_at(position, title) || position == 0) continue;
            if (position >= 2 && is_name_character(text.at(position - 2))) continue;
            const std::u32string_view name = as_name(
                std::u32string_view(text.characters).substr(position - 1, 1 + title.size()));
            if (!name.empty() && is_name_character(name.front())) ++evidence[std::u32string(name)].person;
        }
    }
}

void count_mentions(const IdeographicText& text, const KnownNames& names, SceneTally& tally) {
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t length = names.longest_at(text, position);
        if (length == 0) {
            ++position;
            continue;
        }
        ++tally[text.slice(position, position + length)].mentions;
        position += length;
    }
}

// The speaker named before a speech verb: a known name that ends where the
// words of manner begin, or before a title, a word of kinship or a phrase
// of manner, and an adverb before that phrase ("家明少爷说", "秀英姐说",
// "铁面人沉声道", "宝玉忙起身道"). A phrase of manner holds no function
// character ("秀英的手说", "秀英没有回答": 秀英 does not speak), and a
// name after "向" is spoken to.
void count_attributions(const IdeographicText& text, const KnownNames& names, SceneTally& tally) {
    for (std::size_t position = 0; position < text.size(); ++position) {
        if (!is_speech_verb_at(text, position)) continue;
        const std::size_t end = skip_manner_words(text, position);
        const std::u32string_view before = std::u32string_view(text.characters).substr(0, end);
        std::size_t ends[] = {end, end - title_ending(before).size(), end, end, end};
        if (!before.empty() && holds(kKinshipEndings, before.back())) ends[2] = end - 1;
        if (end >= kMannerPhrase && std::all_of(before.end() - kMannerPhrase, before.end(), is_name_character)) {
            ends[3] = end - kMannerPhrase;
            ends[4] = skip_manner_words(text, ends[3]);
        }
        for (std::size_t name_end : ends) {
            if (const std::size_t length = names.longest_ending_at(text, name_end)) {
                if (name_end - length == 0 || !holds(kToWhom, text.at(name_end - length - 1))) {
                    ++tally[text.slice(name_end - length, name_end)].dialogue;
                }
                break;
            }
        }
    }
}

}  // namespace

const IdeographicRules& chinese_name_rules() {
    static const IdeographicRules rules{collect_evidence, count_mentions, count_attributions};
    return rules;
}

}  // namespace pelmora::extractor
