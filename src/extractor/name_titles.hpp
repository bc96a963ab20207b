// Titles that stand before a name ("Mr", "Mrs", "Miss", "Captain", "Mme",
// "Señora", "Herr", "Князь", …) in the ten languages. A title followed by a
// name is part of that name ("Mr. Knightley", "Captain Morstan"), and an
// abbreviated title keeps its full stop, which does not end a sentence. A
// title alone is never a name.
#pragma once

#include <span>
#include <string_view>

namespace pelmora::extractor {

// As written before a name: a capital, then lower-case letters. Abbreviations
// are listed without their full stop.
extern const std::span<const std::string_view> NAME_TITLES;

// `word` is a title, with or without one full stop after it ("Mr", "Mr.").
bool is_name_title(std::string_view word);

}  // namespace pelmora::extractor
