// A name as resolution sees it: its words, a surname with its particles
// counting as one ("Mr. van der Luyden" is a title and one surname), and the
// form its title is compared in ("Doctor" for "Dr."); a word for kin that
// opens it is its title ("Aunt Medora").
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "extractor/language_tables.hpp"

namespace pelmora::extractor {

struct NameShape {
    std::vector<std::string_view> words;  // views into the name
    std::string_view title;               // the compared form; empty when the name has none
    const TitleWord* title_word = nullptr;  // none when the name has no title
    bool titled() const { return !title.empty(); }
    std::size_t name_words() const { return words.size() - (titled() ? 1 : 0); }
};

NameShape shape_of(std::string_view name, const LanguageTables& tables);

}  // namespace pelmora::extractor
