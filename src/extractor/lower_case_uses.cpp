// Each word of the texts that starts with a lower-case letter is looked up
// once; words of a length no asked word has are skipped before hashing.
#include "extractor/lower_case_uses.hpp"

#include <algorithm>
#include <unordered_map>

#include "common/code_point_classes.hpp"
#include "common/code_point_spans.hpp"

namespace pelmora::extractor {

std::vector<uint32_t> count_lower_case_uses(const std::vector<SceneInput>& scenes,
                                            const std::vector<std::string>& lowered_words) {
    std::vector<uint32_t> uses(lowered_words.size(), 0);
    if (lowered_words.empty()) return uses;
    std::unordered_map<std::string_view, std::size_t> index;
    std::size_t shortest = lowered_words.front().size();
    std::size_t longest = 0;
    for (std::size_t number = 0; number < lowered_words.size(); ++number) {
        index.emplace(lowered_words[number], number);
        shortest = std::min(shortest, lowered_words[number].size());
        longest = std::max(longest, lowered_words[number].size());
    }
    for (const SceneInput& scene : scenes) {
        const std::string_view text = scene.text;
        std::size_t position = 0;
        while (position < text.size()) {
            const CodePointSpan span = code_point_at(text, position);
            if (!is_letter(span.code_point)) {
                position = span.end;
                continue;
            }
            // A word: it counts when it starts with a lower-case letter.
            const bool counted = is_lower_case_letter(span.code_point);
            std::size_t word_end = span.end;
            while (word_end < text.size()) {
                const CodePointSpan next = code_point_at(text, word_end);
                if (!is_letter(next.code_point)) break;
                word_end = next.end;
            }
            const std::size_t length = word_end - position;
            if (counted && length >= shortest && length <= longest) {
                const auto found = index.find(text.substr(position, length));
                if (found != index.end()) ++uses[found->second];
            }
            position = word_end;
        }
    }
    return uses;
}

}  // namespace pelmora::extractor
