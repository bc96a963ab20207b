// Splits a text into its words: the maximal runs of characters that are not
// Unicode white space (the words common/word_count.hpp counts).
#pragma once

#include <string_view>
#include <vector>

namespace pelmora::extractor {

std::vector<std::string_view> split_words(std::string_view text);

}  // namespace pelmora::extractor
