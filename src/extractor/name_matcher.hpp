// Recognises a capitalised name of one to three words at the start of a run of
// characters: "Anna", "Mary Jane", "Mary Jane Watson". Each word is an
// upper-case letter followed by at least two lower-case letters, and words are
// separated by exactly one space or tab. A title before a name is one of its
// words, even when it is shorter or ends in a full stop: "Mr. Knightley",
// "Dr Watson", "M. Bovary".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora::extractor {

struct NameMatch {
    std::string name;          // the matched characters, unchanged, in UTF-8
    std::size_t length = 0;    // how many characters the name covers
};

// Looks for a name at the start of `text`. Nothing when no name starts there.
std::optional<NameMatch> try_match_name(std::string_view text);

// The same test at byte `offset` of `text`, without building the name text:
// the number of bytes the name covers, or 0 when there is none.
std::size_t match_name_length(std::string_view text, std::size_t offset);

// The upper-case letter at byte `offset` and the lower-case letters after it:
// the byte where that run ends and how many letters it holds (0 when no
// upper-case letter stands at `offset`).
struct CapitalisedRun {
    std::size_t end = 0;
    std::size_t letters = 0;
};
CapitalisedRun capitalised_run(std::string_view text, std::size_t offset);

}  // namespace pelmora::extractor
