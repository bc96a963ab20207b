/*
 * Turns what the extractor found into the values an imported character is stored with. Names are
 * matched to the writer's sheets, aliases are merged into one list, the evidence is summed into a
 * confidence of at most 1, and short excerpts around the name are cut from the scenes and packed
 * as JSON. The functions keep no state between calls. Names and aliases are compared with only
 * ASCII letters folded.
 */
#include "commands/import_characters.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

#include "common/lowered_text.hpp"
#include "common/unicode_text.hpp"
#include "common/words.hpp"

namespace pelmora::import {
namespace {

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Bytes of the form 10xxxxxx continue a UTF-8 character. With a two-byte letter at 5 and 6, offset
// 6 moves back to 5 here and forward to 7 in boundary_at_or_after, so a cut does not split it.
size_t boundary_at_or_before(std::string_view text, size_t offset) {
    while (offset > 0 && offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) --offset;
    return offset;
}

// An offset past the end comes back unchanged, so the caller must clamp it.
size_t boundary_at_or_after(std::string_view text, size_t offset) {
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
    return offset;
}

}  // namespace

// One shared word is enough, and the first such sheet in list order wins: "Anna Reed" finds a
// sheet named "Reed". The pointer leads into `sheets`, so it is valid only as long as that vector
// is.
const parser::ParsedCharacterSheet* find_matching_sheet(const std::vector<parser::ParsedCharacterSheet>& sheets,
                                                        const std::string& canonical_name) {
    std::vector<std::string> name_words;
    for (auto word : split_words(canonical_name)) name_words.push_back(ascii_lower(word));
    for (const auto& sheet : sheets) {
        for (auto word : split_words(sheet.name)) {
            if (std::find(name_words.begin(), name_words.end(), ascii_lower(word)) != name_words.end()) return &sheet;
        }
    }
    return nullptr;
}

// Existing "Annie, Red" with new "red" and "Nan" gives "Annie, Red, Nan": existing entries keep
// their order and spelling, and a new one is dropped if it differs only in ASCII case.
std::optional<std::string> merge_aliases(const std::optional<std::string>& existing,
                                         const std::vector<std::string>& new_aliases) {
    std::vector<std::string> entries;
    if (existing) {
        size_t start = 0;
        while (true) {
            size_t comma = existing->find(',', start);
            // At the last entry `comma` is npos; substr cuts the resulting huge count to the end
            // of the text.
            entries.push_back(trim_unicode(std::string_view(*existing).substr(start, comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    for (const auto& alias : new_aliases) {
        const auto folded = ascii_lower(alias);
        bool present = std::any_of(entries.begin(), entries.end(),
                                   [&](const std::string& entry) { return ascii_lower(entry) == folded; });
        if (!present) entries.push_back(alias);
    }
    if (entries.empty()) return std::nullopt;
    std::string joined;
    for (size_t index = 0; index < entries.size(); ++index) {
        if (index) joined += ", ";
        joined += entries[index];
    }
    return joined;
}

// Without a sheet, a dialogue count of 3, 2 scenes and 5 mentions give 0.25 + 0.1 + 0.15 + 0.05 =
// 0.55. With a sheet and every step reached the sum is 1.15, hence the cap.
double character_confidence(bool sheet_matched, uint32_t dialogue, size_t scene_count, uint32_t mentions) {
    double confidence = sheet_matched ? 0.5 : 0.0;
    if (dialogue != 0) confidence += 0.25;
    if (dialogue >= 3) confidence += 0.1;
    if (scene_count >= 2) confidence += 0.15;
    if (scene_count >= 4) confidence += 0.1;
    if (mentions >= 5) confidence += 0.05;
    return std::min(confidence, 1.0);
}

std::vector<std::string> collect_context_snippets(const std::vector<extractor::SceneInput>& scenes,
                                                  const extractor::ExtractedCharacter& character) {
    constexpr size_t kMaxSnippets = 3;
    constexpr size_t kMaxPerScene = 2;
    constexpr size_t kContextBytes = 40;
    std::vector<std::string> snippets;
    const std::string name = to_lower_unicode(character.canonical_name);
    if (name.empty()) return snippets;
    const std::unordered_set<std::string> wanted(character.scene_ids.begin(), character.scene_ids.end());

    for (const auto& scene : scenes) {
        if (snippets.size() >= kMaxSnippets) break;
        if (!wanted.count(scene.id)) continue;
        const std::string_view text = scene.text;
        // Lowering can change a text's byte length, so a match is mapped back before the excerpt
        // is cut from the original.
        const LoweredText lowered = lower_with_offsets(text);
        size_t kept_here = 0;
        size_t search_from = 0;
        while (kept_here < kMaxPerScene && snippets.size() < kMaxSnippets) {
            size_t found = lowered.text.find(name, search_from);
            if (found == std::string::npos) break;
            auto [start, end] = map_to_source(lowered, found, found + name.size());
            // A match at bytes 100 to 104 gives the window 60 to 144, widened to whole characters.
            // Testing before subtracting keeps the unsigned start from wrapping below zero.
            size_t window_start = start < kContextBytes ? 0 : boundary_at_or_before(text, start - kContextBytes);
            size_t window_end = std::min(text.size(), boundary_at_or_after(text, end + kContextBytes));
            auto excerpt = trim_unicode(text.substr(window_start, window_end - window_start));
            if (!excerpt.empty()) {
                snippets.push_back(std::move(excerpt));
                ++kept_here;
            }
            if (found + name.size() >= lowered.text.size()) break;
            search_from = found + name.size();
        }
    }
    return snippets;
}

std::string snippets_to_json(const std::vector<std::string>& snippets) {
    // Invalid UTF-8 becomes U+FFFD instead of making dump throw.
    return nlohmann::json(snippets).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace pelmora::import
