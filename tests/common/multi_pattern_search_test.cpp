// The one-pass search for many patterns: every occurrence, overlapping ones
// and patterns inside patterns included, in order of where they end.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/multi_pattern_search.hpp"

namespace pelmora {
namespace {

using Matches = std::vector<std::pair<size_t, size_t>>;  // (pattern, end)

// The end is the offset just past the last byte of the match, so "ana" at the start of "banana"
// plus one gives end 4. The callback returns true to keep the search going through the whole text.
Matches all_matches(const std::vector<std::string_view>& patterns, std::string_view text) {
    Matches matches;
    MultiPatternSearch(patterns).for_each_match(text, [&](size_t pattern, size_t end) {
        matches.emplace_back(pattern, end);
        return true;
    });
    return matches;
}

// Each pattern tried at every offset, ordered as the search reports.
Matches brute_force(const std::vector<std::string_view>& patterns, std::string_view text) {
    Matches matches;
    // Ends are counted from 1 because they lie just past the match, and the outer loop over them
    // gives the order in which the search reports.
    for (size_t end = 1; end <= text.size(); ++end) {
        std::vector<size_t> ending_here;
        for (size_t index = 0; index < patterns.size(); ++index) {
            const size_t length = patterns[index].size();
            // The length is compared first because the sizes are unsigned: end - length would wrap
            // around to a huge offset for a pattern longer than the text read so far.
            if (length <= end && text.substr(end - length, length) == patterns[index]) ending_here.push_back(index);
        }
        // Of several patterns that end at the same place, the longest comes first. In "ushers"
        // both "she" and "he" end at 4, and "she" is reported before "he".
        std::stable_sort(ending_here.begin(), ending_here.end(),
                         [&](size_t a, size_t b) { return patterns[a].size() > patterns[b].size(); });
        for (size_t index : ending_here) matches.emplace_back(index, end);
    }
    return matches;
}

TEST(MultiPatternSearch, FindsEveryOccurrence) {
    struct Case {
        const char* name;
        std::vector<std::string_view> patterns;
        std::string_view text;
        Matches expected;
    };
    // Expected pairs are written as pattern index, then end. "hers" covers bytes 2 to 5 of
    // "ushers" and so ends at 6. Ends count bytes, not letters: the accented first letter of the
    // last case takes two bytes, which makes the end 6 for a word of five letters.
    const Case cases[] = {
        {"patterns inside patterns", {"he", "she", "his", "hers"}, "ushers", {{1, 4}, {0, 4}, {3, 6}}},
        {"overlapping occurrences of one pattern", {"ana"}, "banana", {{0, 4}, {0, 6}}},
        {"a pattern that is a prefix of another", {"mar", "mara"}, "mara", {{0, 3}, {1, 4}}},
        {"no occurrence", {"zoe"}, "mara and ivo", {}},
        {"empty text", {"a"}, "", {}},
        {"bytes outside ASCII", {"\xC3\xA9lise", "lise"}, "\xC3\xA9lise", {{0, 6}, {1, 6}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(all_matches(c.patterns, c.text), c.expected) << c.name;
        // The slow search is held to the same hand-written results, which is what allows the
        // random test below to use it as the reference.
        EXPECT_EQ(brute_force(c.patterns, c.text), c.expected) << c.name;
    }
}

TEST(MultiPatternSearch, AgreesWithTryingEveryPatternAtEveryOffset) {
    // The fixed seed gives the same words in each run, so a failure can be repeated.
    std::mt19937 random(7);
    // Words have 1 to max_length letters taken from a, b and c only. So small an alphabet makes
    // nested and overlapping patterns common.
    auto word = [&](size_t max_length) {
        std::string text(1 + random() % max_length, 'a');
        for (char& c : text) c = static_cast<char>('a' + random() % 3);
        return text;
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> owned;
        while (owned.size() < 8) {
            std::string candidate = word(5);
            // Repeated words are dropped, so the eight patterns differ and no two of the same
            // length can end at the same place. The order of matches is then fully determined.
            if (std::find(owned.begin(), owned.end(), candidate) == owned.end()) owned.push_back(candidate);
        }
        // The views point into the strings of owned, so they are made only after the vector is
        // complete; a later push_back could move the strings and leave the views dangling.
        const std::vector<std::string_view> patterns(owned.begin(), owned.end());
        const std::string text = word(60);
        ASSERT_EQ(all_matches(patterns, text), brute_force(patterns, text)) << text;
    }
}

TEST(MultiPatternSearch, StopsWhenAskedTo) {
    size_t seen = 0;
    // The callback returns true for the first match and false for the second, since 2 < 2 fails.
    // The text holds four matches, so a count of 2 shows that the search stopped at once.
    MultiPatternSearch({"a"}).for_each_match("aaaa", [&](size_t, size_t) { return ++seen < 2; });
    EXPECT_EQ(seen, 2u);
}

}  // namespace
}  // namespace pelmora
