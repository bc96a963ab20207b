// Japanese writes its particles and verb endings in hiragana, so a run of
// kanji or of katakana between them is a word, and a name is such a run
// that takes an honorific ("美咲さん", "中村先生", "ハンス君") or that is the
// subject of a speech verb ("と健一は言った", "ハンスは驚いた顔で言った").
// A word the text shows more often to be a thing or a quality ("元気がない",
// "正直な人") is none. A known name is counted where it stands as a word of
// its own: "太郎" in "桃太郎" is no mention.
#include <functional>

#include "common/code_point_classes.hpp"
#include "extractor/ideographic_rules.hpp"
#include "extractor/japanese_words.hpp"

namespace pelmora::extractor {
namespace {

using namespace japanese;

bool is_word_character(char32_t c) { return is_han(c) || is_katakana(c); }

// The end of the run of kanji, or of katakana (its words joined by "・"),
// that starts at `position`.
std::size_t word_end(const IdeographicText& text, std::size_t position) {
    const bool kanji = is_han(text.at(position));
    std::size_t end = position;
    while (end < text.size()) {
        const char32_t c = text.at(end);
        if (kanji ? is_han(c) : is_katakana(c)) {
            ++end;
        } else if (!kanji && c == U'・' && is_katakana(text.at(end + 1))) {
            ++end;
        } else {
            break;
        }
    }
    return end;
}

// The length of the honorific at `position`: a kanji one only as a word of
// its own ("ハンス君は"), not as the start of a longer one.
std::size_t honorific_at(const IdeographicText& text, std::size_t position) {
    for (std::u32string_view honorific : kKanaHonorifics) {
        if (text.has_at(position, honorific)) return honorific.size();
    }
    for (std::u32string_view honorific : kKanjiHonorifics) {
        if (text.has_at(position, honorific) && !is_han(text.at(position + honorific.size()))) return honorific.size();
    }
    return 0;
}

// A kanji word that ends in its honorific ("中村先生"): the honorific's length.
std::size_t glued_honorific(const IdeographicText& text, std::size_t begin, std::size_t end) {
    for (std::u32string_view honorific : kKanjiHonorifics) {
        if (end - begin >= kShortestName + honorific.size() && text.ends_at(end, honorific)) return honorific.size();
    }
    return 0;
}

// A subject particle at `position` whose sentence goes on to a speech verb.
bool speech_follows(const IdeographicText& text, std::size_t position) {
    if (kSubjectParticles.find(text.at(position)) == std::u32string_view::npos) return false;
    const std::size_t reach = std::min(text.size(), position + 1 + kSpeechReach);
    for (std::size_t at = position + 1; at < reach; ++at) {
        const char32_t c = text.at(at);
        if (kClauseEnds.find(c) != std::u32string_view::npos || c == U'は' || c == U'が') return false;
        for (std::u32string_view verb : kSpeechVerbs) {
            if (text.has_at(at, verb) && !is_letter(text.at(at + verb.size()))) return true;
        }
    }
    return false;
}

bool is_name(std::u32string_view word) {
    return word.size() >= kShortestName && !is_one_of(word, kPersonWords) && !is_one_of(word, kQualities) &&
           !is_quantity(word, kCounters);
}

// Whether the word that ends at `end` reads as a thing or a quality there:
// absent with ない ("元気がない"), or joined by な to a noun ("元気な子").
bool reads_as_thing(const IdeographicText& text, std::size_t end) {
    if (text.at(end) == kAttributive) return is_han(text.at(end + 1)) || is_katakana(text.at(end + 1));
    if (kAbsentParticles.find(text.at(end)) == std::u32string_view::npos) return false;
    for (std::u32string_view absent : kAbsent) {
        if (!text.has_at(end + 1, absent)) continue;
        const char32_t after = text.at(end + 1 + absent.size());
        if (absent == U"ない") return kNotAbsentAfterNai.find(after) == std::u32string_view::npos;
        if (absent == U"なく") return after != kNotAbsentAfterNaku;
        return true;
    }
    return false;
}

void collect_evidence(const IdeographicText& text, NameEvidence& evidence) {
    for (std::size_t position = 0; position < text.size();) {
        if (!is_word_character(text.at(position))) {
            ++position;
            continue;
        }
        const std::size_t end = word_end(text, position);
        const std::size_t glued = is_han(text.at(position)) ? glued_honorific(text, position, end) : 0;
        const std::size_t separate = glued ? 0 : honorific_at(text, end);
        const std::u32string_view word = std::u32string_view(text.characters).substr(position, end - glued - position);
        if (is_name(word)) {
            if (!glued && !separate && reads_as_thing(text, end)) {
                ++evidence[std::u32string(word)].no_person;
            } else if (glued || separate || speech_follows(text, end + separate)) {
                ++evidence[std::u32string(word)].person;
            }
        }
        position = end;
    }
}

// Calls `on_mention(begin, end)` for each place where a known name stands
// as a word: not inside a longer run of its script, unless a known name or
// an honorific continues the run ("山田健一", "中村先生").
void for_each_mention(const IdeographicText& text, const KnownNames& names,
                      const std::function<void(std::size_t, std::size_t)>& on_mention) {
    std::size_t last_end = 0;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t length = names.longest_at(text, position);
        if (length == 0) {
            ++position;
            continue;
        }
        const std::size_t end = position + length;
        const bool kanji = is_han(text.at(position));
        const auto same_script = [&](char32_t c) { return kanji ? is_han(c) : is_katakana(c); };
        const bool starts_word = position == 0 || last_end == position || !same_script(text.at(position - 1));
        const bool ends_word = !same_script(text.at(end)) || names.longest_at(text, end) > 0 ||
                               (kanji && honorific_at(text, end) > 0);
        if (!starts_word || !ends_word) {
            ++position;
            continue;
        }
        on_mention(position, end);
        last_end = end;
        position = end;
    }
}

void count_mentions(const IdeographicText& text, const KnownNames& names, SceneTally& tally) {
    for_each_mention(text, names, [&](std::size_t begin, std::size_t end) { ++tally[text.slice(begin, end)].mentions; });
}

void count_attributions(const IdeographicText& text, const KnownNames& names, SceneTally& tally) {
    for_each_mention(text, names, [&](std::size_t begin, std::size_t end) {
        if (speech_follows(text, end + honorific_at(text, end))) ++tally[text.slice(begin, end)].dialogue;
    });
}

}  // namespace

const IdeographicRules& japanese_name_rules() {
    static const IdeographicRules rules{collect_evidence, count_mentions, count_attributions};
    return rules;
}

}  // namespace pelmora::extractor
