// Whether what the whole manuscript shows about a character's names leaves it
// a person. No list of names decides it, only where the names stand: a name
// that opens sentences and quotations only is a word any sentence may start
// with ("Stop", "Nonsense"); one that mostly follows a preposition of place,
// or often one that seldom takes a person, is a place ("in Geneva", "à
// Paris", "into Smithfield", "rue Royale"), and so is a name that a place
// noun ends or opens ("Hyde Park"); one that often takes an article or
// another determiner is a nationality, a common noun or a place ("an
// American", "the Coketown", German "die Zeit"), and so are the
// nationalities, languages and faiths of the language's table ("English");
// the plural of such a word is none either ("Americans"); and a word the
// text also writes in lower case is a word ("Father"). What shows a person
// (a line of dialogue, a speech verb, a noun or a title in lower case before
// the name, a call: "Listen, Jake,") is weighed against those uses: one sign
// does not make a town a person. A weekday or a month is a person only where
// the text shows one more often than a date. In German, which capitalises
// every noun, a name needs a person's evidence. A title makes a person
// whatever else the text shows.
#pragma once

#include <vector>

#include "extractor/language_tables.hpp"
#include "extractor/name_resolution.hpp"
#include "extractor/scene_input.hpp"

namespace pelmora::extractor {

// Whether the entry's names stand where the text shows no person: for each
// entry of `entries`, in order. `scenes` are read again for the lower-case
// uses of one-word names.
std::vector<bool> entries_of_no_person(const std::vector<ResolvedName>& entries,
                                       const std::vector<SceneInput>& scenes, const LanguageTables& tables);

}  // namespace pelmora::extractor
