// The evidence is gathered over the whole manuscript before any scene is
// counted, since a name shows itself in a few places (before a speech verb,
// an honorific) and is then written bare everywhere else.
#include "extractor/ideographic_names.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "extractor/ideographic_rules.hpp"
#include "extractor/name_resolution.hpp"

namespace pelmora::extractor {

void KnownNames::add(std::u32string name) {
    longest_ = std::max(longest_, name.size());
    names_.insert(std::move(name));
}

std::size_t KnownNames::longest_at(const IdeographicText& text, std::size_t position) const {
    const std::u32string_view rest = text.from(position);
    for (std::size_t length = std::min(longest_, rest.size()); length > 0; --length) {
        if (names_.contains(std::u32string(rest.substr(0, length)))) return length;
    }
    return 0;
}

std::size_t KnownNames::longest_ending_at(const IdeographicText& text, std::size_t end) const {
    const std::u32string_view before = std::u32string_view(text.characters).substr(0, end);
    for (std::size_t length = std::min(longest_, before.size()); length > 0; --length) {
        if (names_.contains(std::u32string(before.substr(before.size() - length)))) return length;
    }
    return 0;
}

namespace {

// A run of characters is taken for a name only where the text shows it so
// more than once: a single speech verb after an odd phrase is not enough.
constexpr uint32_t kMinimumEvidence = 1;
constexpr uint32_t kMinimumMentions = 2;

const IdeographicRules* rules_for(std::string_view language_code) {
    if (language_code == "zh") return &chinese_name_rules();
    if (language_code == "ja") return &japanese_name_rules();
    if (language_code == "ko") return &korean_name_rules();
    return nullptr;
}

struct NameTotals {
    uint32_t mentions = 0;
    uint32_t dialogue = 0;
    std::vector<std::size_t> scenes;
};

KnownNames known_names(const IdeographicRules& rules, const std::vector<IdeographicText>& texts) {
    NameEvidence evidence;
    for (const IdeographicText& text : texts) rules.collect_evidence(text, evidence);
    KnownNames names;
    for (auto& [name, places] : evidence) {
        if (places >= kMinimumEvidence) names.add(name);
    }
    return names;
}

std::size_t characters_in(std::string_view name) {
    return static_cast<std::size_t>(std::count_if(name.begin(), name.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

// Longest names first; each shorter name joins, of the names that hold it,
// the one with most mentions ("宝玉" the hero "贾宝玉" rather than a
// namesake mentioned less).
std::vector<ResolvedName> resolve(std::vector<Candidate> candidates) {
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& left, const Candidate& right) {
        const std::size_t left_length = characters_in(left.name);
        const std::size_t right_length = characters_in(right.name);
        if (left_length != right_length) return left_length > right_length;
        return left.name < right.name;
    });
    std::vector<ResolvedName> entries;
    for (Candidate& candidate : candidates) {
        ResolvedName* target = nullptr;
        for (ResolvedName& entry : entries) {
            if (entry.canonical.size() <= candidate.name.size()) continue;
            if (entry.canonical.find(candidate.name) == std::string::npos) continue;
            if (!target || entry.mentions > target->mentions) target = &entry;
        }
        if (!target) {
            entries.push_back(ResolvedName{std::move(candidate.name), {}, std::move(candidate.scenes),
                                           candidate.mentions, candidate.dialogue});
            continue;
        }
        target->mentions += candidate.mentions;
        target->dialogue += candidate.dialogue;
        std::vector<std::size_t> scenes;
        std::sort(candidate.scenes.begin(), candidate.scenes.end());
        std::sort(target->scenes.begin(), target->scenes.end());
        std::set_union(target->scenes.begin(), target->scenes.end(), candidate.scenes.begin(), candidate.scenes.end(),
                       std::back_inserter(scenes));
        target->scenes = std::move(scenes);
        target->aliases.push_back(std::move(candidate.name));
    }
    return entries;
}

}  // namespace

std::vector<ExtractedCharacter> find_ideographic_characters(const std::vector<SceneInput>& scenes,
                                                            std::string_view language_code) {
    const IdeographicRules* rules = rules_for(language_code);
    if (!rules) return {};
    std::vector<IdeographicText> texts;
    texts.reserve(scenes.size());
    for (const SceneInput& scene : scenes) texts.emplace_back(scene.text);
    const KnownNames names = known_names(*rules, texts);
    if (names.empty()) return {};

    std::map<std::string, NameTotals> totals;
    for (std::size_t scene = 0; scene < texts.size(); ++scene) {
        SceneTally tally;
        rules->count_mentions(texts[scene], names, tally);
        rules->count_attributions(texts[scene], names, tally);
        for (const auto& [name, counts] : tally) {
            NameTotals& total = totals[std::string(name)];
            total.mentions += counts.mentions;
            total.dialogue += counts.dialogue;
            total.scenes.push_back(scene);
        }
    }
    std::vector<Candidate> candidates;
    for (auto& [name, total] : totals) {
        if (total.mentions < kMinimumMentions) continue;
        candidates.push_back(Candidate{name, total.mentions, total.dialogue, std::move(total.scenes)});
    }

    std::vector<ExtractedCharacter> characters;
    for (ResolvedName& entry : resolve(std::move(candidates))) {
        ExtractedCharacter character;
        character.canonical_name = std::move(entry.canonical);
        character.aliases = std::move(entry.aliases);
        for (std::size_t scene : entry.scenes) character.scene_ids.push_back(scenes[scene].id);
        character.first_scene_id = character.scene_ids.front();
        character.last_scene_id = character.scene_ids.back();
        character.mentions = entry.mentions;
        character.dialogue = entry.dialogue;
        characters.push_back(std::move(character));
    }
    std::stable_sort(characters.begin(), characters.end(), [](const auto& left, const auto& right) {
        return left.mentions > right.mentions;
    });
    return characters;
}

}  // namespace pelmora::extractor
