// Where the name of a match begins once the function words that open it are
// dropped: "And Emma" is a mention of "Emma", "Dear Miss Woodhouse" one of
// "Miss Woodhouse". What follows such a word is counted as a name that follows
// lower-case text, unless the word is an article ("The Thames").
#pragma once

#include <cstddef>
#include <string_view>

#include "extractor/language_tables.hpp"

namespace pelmora::extractor {

struct NameOpening {
    std::size_t name_offset = 0;        // the byte where the name begins
    bool after_function_word = false;  // function words were dropped before it
    bool after_article = false;        // the last of them is a name article
    std::string_view last_dropped;     // the last of them, as written
};

// `offset` starts a match of the name matcher. Function words are dropped
// only while another name follows them, so a lone "She" stays where it is.
NameOpening open_name(std::string_view text, std::size_t offset, const LanguageTables& tables);

}  // namespace pelmora::extractor
