// Finds the characters of a manuscript in the plain text of its scenes, with
// no name dictionary and no language model: capitalised names of one to three
// words, read with the word tables of the manuscript's language, counted
// where the text around them suggests a person, kept when they are counted at
// least twice and the whole text does not show them to be places, words or
// nationalities, and folded together (the names of one person into one
// entry). In Chinese, Japanese and Korean manuscripts the names that the text
// shows in those scripts are found as well.
//
// A pure function: it reads only its argument, cannot fail and may run on any
// thread, several calls at once.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "extractor/extracted_character.hpp"
#include "extractor/scene_input.hpp"

namespace pelmora::extractor {

// `scenes` in manuscript order; `language_code` the manuscript's detected
// language ("en", "fr", …), none when it was not detected. The result is
// sorted by mentions, most first; characters with equal mentions keep a fixed
// order (their creation order during resolution), so repeated calls give
// identical results.
std::vector<ExtractedCharacter> extract(const std::vector<SceneInput>& scenes,
                                        std::optional<std::string_view> language_code);

}  // namespace pelmora::extractor
