// How the extractor keeps its word tables: one list of words per language,
// named by the language's code as detected for a manuscript ("en", "fr", …).
#pragma once

#include <span>
#include <string_view>

namespace pelmora::extractor {

struct LanguageWords {
    std::string_view language;
    std::span<const std::string_view> words;
};

}  // namespace pelmora::extractor
