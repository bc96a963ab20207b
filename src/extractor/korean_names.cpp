// Korean puts spaces between words and writes each particle onto the word
// before it ("민수가", "지은이는", "준호에게"), so a name is the stem of a
// word once its particle is taken off. Particles such as 이, 은, 을 and 아
// follow only a final consonant, which keeps "아이" and "수아" whole. A stem is a name when it is the subject
// of a speech verb ("민수가 말했다"), stands before an honorific as a word of
// its own ("지은 씨", "박 선생님"), or is called at the start of a quoted line
// ("“민수야, …").
#include <functional>
#include <optional>

#include "extractor/ideographic_rules.hpp"
#include "extractor/korean_words.hpp"

namespace pelmora::extractor {
namespace {

using namespace korean;

struct Word {
    std::size_t begin = 0;
    std::size_t stem_end = 0;
    std::size_t end = 0;
    bool subject = false;  // its particle marks the subject or the topic
    std::u32string_view particle;
};


// The word of Hangul syllables from `begin`, its particle taken off, then
// a glued honorific ("민수씨") and the familiar 이 after a final consonant
// ("지은이는": "지은").
Word word_at(const IdeographicText& text, std::size_t begin) {
    Word word;
    word.begin = word.stem_end = word.end = begin;
    while (word.end < text.size() && is_hangul_syllable(text.at(word.end))) ++word.end;
    word.stem_end = word.end;
    const std::u32string_view whole = std::u32string_view(text.characters).substr(begin, word.end - begin);
    for (const Particle& particle : kParticles) {
        if (whole.size() <= particle.text.size() || !whole.ends_with(particle.text)) continue;
        if (particle.after_consonant && !ends_in_consonant(whole[whole.size() - particle.text.size() - 1])) continue;
        word.stem_end -= particle.text.size();
        word.subject = particle.marks_subject;
        word.particle = particle.text;
        break;
    }
    if (word.stem_end - begin > kShortestName && (text.at(word.stem_end - 1) == U'씨')) --word.stem_end;
    if (word.stem_end - begin > kShortestName && text.at(word.stem_end - 1) == U'이' &&
        ends_in_consonant(text.at(word.stem_end - 2))) {
        --word.stem_end;
    }
    return word;
}

// The word that ends where one space before `word` begins.
std::optional<Word> word_before(const IdeographicText& text, const Word& word) {
    if (word.begin < 2 || text.at(word.begin - 1) != U' ' || !is_hangul_syllable(text.at(word.begin - 2))) {
        return std::nullopt;
    }
    std::size_t begin = word.begin - 2;
    while (begin > 0 && is_hangul_syllable(text.at(begin - 1))) --begin;
    return word_at(text, begin);
}

std::u32string_view stem_of(const IdeographicText& text, const Word& word) {
    return std::u32string_view(text.characters).substr(word.begin, word.stem_end - word.begin);
}

// The name a stem stands for: itself, or, for an honorific, the word before
// it ("지은 씨": "지은"), with a one-syllable surname kept with its
// honorific ("박 선생님"). Empty when it is no name.
std::u32string_view name_of(const IdeographicText& text, const Word& word) {
    std::u32string_view stem = stem_of(text, word);
    if (is_one_of(stem, kHonorifics)) {
        const std::optional<Word> before = word_before(text, word);
        if (!before || before->stem_end != before->end) return {};
        if (before->end - before->begin == 1) {
            return std::u32string_view(text.characters).substr(before->begin, word.stem_end - before->begin);
        }
        stem = stem_of(text, *before);
    }
    if (stem.size() < kShortestName || stem.size() > kLongestName || is_one_of(stem, kPersonWords)) return {};
    return stem;
}

bool is_speech_verb(const IdeographicText& text, const Word& word) {
    return is_one_of(std::u32string_view(text.characters).substr(word.begin, word.end - word.begin), kSpeechVerbs);
}

// The subject of the speech verb `verb`: the nearest of the few words
// before it, in the same clause, whose particle marks a subject.
std::optional<Word> speaker_of(const IdeographicText& text, const Word& verb) {
    Word word = verb;
    for (std::size_t step = 0; step < kWordsBeforeVerb; ++step) {
        const std::optional<Word> before = word_before(text, word);
        if (!before) return std::nullopt;
        if (before->subject) return before;
        word = *before;
    }
    return std::nullopt;
}

// A name called at the start of a quoted line: "“민수야, 우산 챙겨라!”".
bool is_call(const IdeographicText& text, const Word& word) {
    if (word.particle != U"야") return false;
    const char32_t after = text.at(word.end);
    if (word.end < text.size() && kAfterCall.find(after) == std::u32string_view::npos) return false;
    std::size_t before = word.begin;
    while (before > 0 && (text.at(before - 1) == U' ' || text.at(before - 1) == U'\t')) --before;
    return before == 0 || text.at(before - 1) == U'\n' ||
           kOpeningQuotes.find(text.at(before - 1)) != std::u32string_view::npos;
}

void for_each_word(const IdeographicText& text, const std::function<void(const Word&)>& on_word) {
    for (std::size_t position = 0; position < text.size();) {
        if (!is_hangul_syllable(text.at(position))) {
            ++position;
            continue;
        }
        const Word word = word_at(text, position);
        on_word(word);
        position = word.end;
    }
}

void collect_evidence(const IdeographicText& text, NameEvidence& evidence) {
    for_each_word(text, [&](const Word& word) {
        std::optional<Word> named;
        if (is_speech_verb(text, word)) {
            named = speaker_of(text, word);
        } else if (is_one_of(stem_of(text, word), kHonorifics) || is_call(text, word)) {
            named = word;
        }
        if (!named) return;
        const std::u32string_view name = name_of(text, *named);
        if (!name.empty()) ++evidence[std::u32string(name)].person;
    });
}

// A known name at the start of `word` whose stem it is: "민수네", "지은이는",
// and "박 선생님께서" for a name of two words.
std::size_t known_name_in(const IdeographicText& text, const KnownNames& names, const Word& word) {
    const std::size_t length = names.longest_at(text, word.begin);
    if (length == 0) return 0;
    const std::size_t end = word.begin + length;
    if (end <= word.end) return end == word.stem_end ? length : 0;
    std::size_t last_word = end;
    while (last_word > word.begin && is_hangul_syllable(text.at(last_word - 1))) --last_word;
    return word_at(text, last_word).stem_end == end ? length : 0;
}

void count_mentions(const IdeographicText& text, const KnownNames& names, SceneTally& tally) {
    for_each_word(text, [&](const Word& word) {
        if (const std::size_t length = known_name_in(text, names, word)) {
            ++tally[text.slice(word.begin, word.begin + length)].mentions;
        }
    });
}

void count_attributions(const IdeographicText& text, const KnownNames& names, SceneTally& tally) {
    for_each_word(text, [&](const Word& word) {
        if (!is_speech_verb(text, word)) return;
        const std::optional<Word> speaker = speaker_of(text, word);
        if (!speaker) return;
        const std::u32string_view name = name_of(text, *speaker);
        if (name.empty() || !names.contains(name)) return;
        const std::size_t begin = static_cast<std::size_t>(name.data() - text.characters.data());
        ++tally[text.slice(begin, begin + name.size())].dialogue;
    });
}

}  // namespace

const IdeographicRules& korean_name_rules() {
    static const IdeographicRules rules{collect_evidence, count_mentions, count_attributions};
    return rules;
}

}  // namespace pelmora::extractor
