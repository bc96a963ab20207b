// Narrative perspective from first-person pronoun counts per 1000 words.
#include "extractor/narrative_perspective.hpp"

#include "extractor/german_story.hpp"

#include <gtest/gtest.h>

namespace pelmora::extractor {
namespace {

// `words` words separated by single spaces: the given pronoun words first,
// each after a filler word so that it is preceded by a space, then filler.
std::string text_of(std::size_t words, const std::vector<std::string>& pronouns) {
    // The text opens with a filler word because a pronoun at the very start is not counted, as the
    // row "not at the very start" shows.
    std::string text = "once";
    std::size_t count = 1;
    for (const std::string& pronoun : pronouns) {
        // The filler after each pronoun keeps two of them from sharing one space; "i i" counts
        // once, so without "then" a list of three pronouns could score lower than three.
        text += " " + pronoun + " then";
        // Each entry is taken as one word plus its filler. An entry that holds two, such as "i i"
        // or "x\nI", makes the text one word longer than `words`.
        count += 2;
    }
    // Only adds words: 20 pronouns make 41 words and are filled up to 299, but a list that already
    // exceeds `words` is left longer, not cut.
    while (count < words) {
        text += " walked";
        ++count;
    }
    return text;
}

std::vector<std::string> repeated(const std::string& word, std::size_t times) {
    return std::vector<std::string>(times, word);
}

// One text with the verdict it must get. An empty `expected` means no verdict at all, which
// differs from "third_person": it is the result for too few words, no language, or a language
// without patterns.
struct PerspectiveCase {
    const char* label;
    std::string text;
    std::optional<std::string> language;
    std::optional<std::string> expected;
};

// Rows sit on both sides of the limit: 3 pronouns in 300 words are 10 per thousand and first
// person, 2 are 6.7 and third; in 1000 words 9 are enough and 8 are not. The Spanish rows weigh
// "me" at a third of "yo": six "me" and one "yo" make 3, five and one fall short.
TEST(DetectNarrativePerspective, CountsPronounsPerThousandWords) {
    const std::optional<std::string> first = "first_person";
    const std::optional<std::string> third = "third_person";
    const PerspectiveCase cases[] = {
        {"empty text", "", "en", std::nullopt},
        {"299 words whatever the pronouns", text_of(299, repeated("i", 20)), "en", std::nullopt},
        {"300 words, 3 pronouns", text_of(300, repeated("i", 3)), "en", first},
        {"300 words, 2 pronouns", text_of(300, repeated("i", 2)), "en", third},
        {"1000 words, 9 pronouns", text_of(1000, repeated("i", 9)), "en", first},
        {"1000 words, 8 pronouns", text_of(1000, repeated("i", 8)), "en", third},
        {"no language", text_of(300, repeated("i", 30)), std::nullopt, std::nullopt},
        {"language without patterns", text_of(300, repeated("я", 30)), "ru", std::nullopt},
        {"upper-case pronouns are lower-cased", text_of(300, repeated("I", 3)), "en", first},
        {"contraction after a space", text_of(300, repeated("I'm", 3)), "en", first},
        {"every English pattern", text_of(300, {"i,", "i.", "i!", "i?", "i\n"}), "en", first},
        {"not at the very start", "I " + text_of(300, repeated("i", 2)), "en", third},
        {"not at the start of a line", text_of(300, {"i", "i", "x\nI"}), "en", third},
        {"i i counts once", text_of(300, {"i i", "i"}), "en", third},
        {"Spanish yo inside a word", text_of(300, {"rayo,", "suyo.", "mayo", "yo", "yo"}), "es", third},
        {"Spanish six me count as two", text_of(300, repeated("me", 6)), "es", third},
        {"Spanish six me and one yo", text_of(300, {"me", "me", "me", "me", "me", "me", "yo"}), "es", first},
        {"Spanish five me and one yo", text_of(300, {"me", "me", "me", "me", "me", "yo"}), "es", third},
        {"Portuguese like Spanish", text_of(300, repeated("yo", 3)), "pt", first},
        {"German sich, mich, gleich and -lich do not count", text_of(300, {"sich", "mich", "gleich", "endlich",
                                                                            "ich", "ich"}),
         "de", third},
        {"German capitalised Ich", text_of(300, repeated("Ich", 3)), "de", first},
        {"French elision", text_of(300, repeated("j'ai", 3)), "fr", first},
        {"French je inside a word", text_of(300, {"neje", "déje,", "je", "je"}), "fr", third},
        {"Italian", text_of(300, repeated("io", 3)), "it", first},
        {"Italian io inside a word", text_of(300, {"proprio", "mio,", "io", "io"}), "it", third},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(detect_narrative_perspective(row.text, row.language), row.expected) << row.label;
    }
}

// `paragraph` repeated on 40 lines: 400 words or more for any of the cases
// below.
std::string paragraphs_of(const std::string& paragraph) {
    std::string text;
    // Repetition lifts a short paragraph over the 300-word minimum, below which the result would
    // be empty whatever the pronouns. The English speech line has 16 words, 11 of them outside the
    // quotation marks, so 40 lines still leave 440 words of narration.
    for (int line = 0; line < 40; ++line) text += paragraph + "\n";
    return text;
}

// Characters who say "I" do not make the narration first-person, whatever
// marks their speech; a narrator who says "I" between long speeches does.
TEST(DetectNarrativePerspective, ReadsTheNarrationOutsideQuotedSpeech) {
    std::string long_speech = "\"Come along";
    // Makes the speech 102 words long against 12 of narration with one "I". Over the whole text
    // that is about 8.8 per thousand, under the 9 that counts as first person above; over the
    // narration alone it is 83, so the row passes only if speech is left out of the word count as
    // well as the pronoun count.
    for (int clause = 0; clause < 20; ++clause) long_speech += ", the train leaves at nine";
    long_speech += ",\"";
    const PerspectiveCase cases[] = {
        {"English speech in the third person",
         paragraphs_of("\"I think I will go,\" he said, and the others walked slowly home along the river."), "en",
         "third_person"},
        {"French speech in the third person",
         paragraphs_of("\u00AB Je pense que je vais partir \u00BB, dit-il, et les autres rentr\u00E8rent lentement."),
         "fr", "third_person"},
        {"Spanish dialogue dashes in the third person",
         paragraphs_of("\u2014Yo creo que yo me voy, yo \u2014dijo \u00E9l\u2014, y los otros volvieron despacio "
                       "a casa por el r\u00EDo."),
         "es", "third_person"},
        {"a German story in the third person", std::string(kGermanStory), "de", "third_person"},
        {"German speech in the third person",
         paragraphs_of("\u201EIch glaube, ich gehe jetzt\u201C, sagte er, und die anderen gingen langsam heim."), "de",
         "third_person"},
        {"a narrator between long speeches is first-person",
         paragraphs_of(long_speech + " said Holmes, and I followed him down the stairs into the street."), "en",
         "first_person"},
        {"a letter wholly in quotation marks is read whole",
         paragraphs_of("\"I write to you because I must, and I hope you will read it to the end.\""), "en",
         "first_person"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(detect_narrative_perspective(row.text, row.language), row.expected) << row.label;
    }
}

// Filler of `words` words (the first one padded) whose last word starts at
// byte `last_word_offset` and is the two-byte "é".
std::string words_ending_in_e_acute_at(std::size_t words, std::size_t last_word_offset) {
    std::string text;
    // Stops one word short, since the "é" is the last word; for 300 words this gives 299 fillers
    // of 7 bytes, 2,093 bytes in all.
    for (std::size_t word = 0; word + 1 < words; ++word) text += "walked ";
    // The padding goes in front without a space, so it lengthens the first word and leaves the
    // word count alone. `last_word_offset` must not be smaller than the filler, or the unsigned
    // subtraction wraps round to a huge length.
    text.insert(0, std::string(last_word_offset - text.size(), 'a'));
    return text + "é";
}

// The verdict reveals how many words were read, as the texts hold no pronoun: 300 words give
// "third_person", 299 give nothing. With the "é" at offset 39,999 its second byte falls outside
// the limit; at 39,998 both bytes fit.
TEST(DetectNarrativePerspective, ReadsAtMost40000BytesOnCharacterBoundaries) {
    // The 300th word straddles the 40,000-byte mark: it is cut off whole,
    // which leaves 299 words.
    EXPECT_EQ(detect_narrative_perspective(words_ending_in_e_acute_at(300, 39'999), "en"), std::nullopt);
    // Exactly 40,000 bytes are read whole.
    const std::string exact = words_ending_in_e_acute_at(300, 39'998);
    // Checks the helper first: with any other size the verdict below would say nothing about a
    // text that ends exactly at the limit.
    ASSERT_EQ(exact.size(), 40'000u);
    EXPECT_EQ(detect_narrative_perspective(exact, "en"), "third_person");
}

}  // namespace
}  // namespace pelmora::extractor
