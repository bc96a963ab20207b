// Titles that stand before a name ("Mr", "Mrs", "Miss", "Captain", "Mme",
// "Señora", "Herr", "Князь", …), one list per language. A title followed by
// a name is part of that name ("Mr. Knightley", "Captain Morstan"), and an
// abbreviated title keeps its full stop, which does not end a sentence. A
// title alone is never a name.
#pragma once

#include <span>
#include <string_view>

#include "extractor/language_words.hpp"

namespace pelmora::extractor {

// As written before a name: a capital, then lower-case letters. Abbreviations
// are listed without their full stop. A language's list holds the titles its
// writers put before names, borrowed ones included ("Madame" in English).
std::span<const LanguageWords> name_titles_by_language();

// The form a title is compared in when two names are told apart: an
// abbreviation and its full form are one title ("Dr", "Dr." and "Doctor" give
// "Doctor"). `title` is written without its full stop.
std::string_view title_key(std::string_view title);

// Titles a married woman takes with her husband's whole name ("Mrs. John
// Knightley"): such a name is not the husband's.
bool is_married_title(std::string_view title_key);

// The sex a title gives the person it names ("Mr" and "Sir" a man's, "Miss"
// and "Madame" a woman's); none for titles either may hold ("Doctor",
// "Captain", "Comrade"). `title_key` is a compared form.
enum class PersonSex { kNone, kMale, kFemale };
PersonSex title_sex(std::string_view title_key);

}  // namespace pelmora::extractor
