// Drops leading function words one at a time, each only when a name follows
// it after a single space or tab, as the matcher joins words.
#include "extractor/name_opening.hpp"

#include "extractor/lower_case.hpp"
#include "extractor/name_matcher.hpp"

namespace pelmora::extractor {

NameOpening open_name(std::string_view text, std::size_t offset, const LanguageTables& tables) {
    NameOpening opening{offset, false, false, {}};
    for (;;) {
        const std::size_t begin = opening.name_offset;
        const CapitalisedRun run = capitalised_run(text, begin);
        if (run.letters == 0) break;
        if (run.end >= text.size() || (text[run.end] != ' ' && text[run.end] != '\t')) break;
        const std::string_view word = text.substr(begin, run.end - begin);
        if (!is_function_word(word, tables) || match_name_length(text, run.end + 1, tables) == 0) break;
        opening.last_dropped = word;
        opening.name_offset = run.end + 1;
    }
    if (!opening.last_dropped.empty()) {
        opening.after_function_word = true;
        opening.after_article = is_name_article(lower_case(opening.last_dropped), tables);
    }
    return opening;
}

}  // namespace pelmora::extractor
