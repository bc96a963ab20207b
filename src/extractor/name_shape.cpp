// Words are split at white space, as the matcher joins them; a title is
// recognised with or without its full stop.
#include "extractor/name_shape.hpp"

#include "common/words.hpp"
#include "extractor/lower_case.hpp"

namespace pelmora::extractor {
namespace {

// Surname particles go with the word after them.
std::vector<std::string_view> name_words(std::string_view name, const LanguageTables& tables) {
    std::vector<std::string_view> words;
    std::size_t particles_begin = std::string_view::npos;
    const std::vector<std::string_view> split = split_words(name);
    for (std::size_t index = 0; index < split.size(); ++index) {
        const std::string_view word = split[index];
        const std::size_t begin = static_cast<std::size_t>(word.data() - name.data());
        if (index + 1 < split.size() && tables.name_particles.contains(lower_case(word))) {
            if (particles_begin == std::string_view::npos) particles_begin = begin;
            continue;
        }
        const std::size_t from = particles_begin == std::string_view::npos ? begin : particles_begin;
        words.push_back(name.substr(from, begin + word.size() - from));
        particles_begin = std::string_view::npos;
    }
    return words;
}

}  // namespace

NameShape shape_of(std::string_view name, const LanguageTables& tables) {
    NameShape shape{name_words(name, tables), {}, nullptr};
    if (shape.words.size() < 2) return shape;
    shape.title_word = find_title(shape.words.front(), tables);
    if (!shape.title_word) shape.title_word = find_kinship_word(shape.words.front(), tables);
    if (shape.title_word) shape.title = shape.title_word->compared;
    return shape;
}

}  // namespace pelmora::extractor
