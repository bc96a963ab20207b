// Decides whether a manuscript is told in the first or the third person, from
// how often first-person pronouns occur in the narration of its opening
// (outside what its characters say).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmora::extractor {

// "first_person" or "third_person" for a text of at least 300 words in a
// language with pronoun patterns (en, es, pt, fr, it, de); nothing otherwise.
// Only the first 40,000 bytes are read; when nearly all of them stand in
// quotation marks (a letter), the speech is read too. Never fails.
std::optional<std::string> detect_narrative_perspective(std::string_view full_text,
                                                        const std::optional<std::string>& language_code);

}  // namespace pelmora::extractor
