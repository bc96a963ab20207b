// The evidence is gathered over the whole manuscript before any scene is
// counted, since a name shows itself in a few places (before a speech verb,
// an honorific) and is then written bare everywhere else.
#include "extractor/ideographic_names.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace pelmora::extractor {

void KnownNames::add(std::u32string name) {
    if (name.empty()) return;
    longest_ = std::max(longest_, name.size());
    first_characters_.insert(name.front());
    names_.insert(std::move(name));
}

std::size_t KnownNames::longest_at(const IdeographicText& text, std::size_t position) const {
    const std::u32string_view rest = text.from(position);
    if (rest.empty() || !first_characters_.contains(rest.front())) return 0;
    for (std::size_t length = std::min(longest_, rest.size()); length > 0; --length) {
        if (names_.contains(rest.substr(0, length))) return length;
    }
    return 0;
}

std::size_t KnownNames::longest_ending_at(const IdeographicText& text, std::size_t end) const {
    const std::u32string_view before = std::u32string_view(text.characters).substr(0, end);
    for (std::size_t length = std::min(longest_, before.size()); length > 0; --length) {
        if (names_.contains(before.substr(before.size() - length))) return length;
    }
    return 0;
}

namespace {

// A run of characters is taken for a name where the text shows it so once;
// the threshold on mentions then drops a name written only there.
constexpr uint32_t kMinimumEvidence = 1;

// A name must show itself a person more often than a thing: one stray
// reading either way ("健一もなくした", "lost it too") decides nothing.
bool names_a_person(const NameSigns& signs) {
    return signs.person >= kMinimumEvidence && signs.person > signs.no_person;
}

const IdeographicRules* rules_for(std::optional<std::string_view> language_code) {
    if (language_code == "zh") return &chinese_name_rules();
    if (language_code == "ja") return &japanese_name_rules();
    if (language_code == "ko") return &korean_name_rules();
    return nullptr;
}

std::size_t characters_in(std::string_view name) {
    return static_cast<std::size_t>(std::count_if(name.begin(), name.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

// The form of an entry's name that most of its mentions take: its longest
// name, or the alias that outnumbers it ("宝玉" rather than "贾宝玉").
struct MainForm {
    uint32_t mentions = 0;
    std::optional<std::size_t> alias;  // none: the canonical name
};

void join(ResolvedName& entry, Candidate candidate) {
    entry.counts.add(candidate.counts);
    std::vector<std::size_t> scenes;
    std::sort(candidate.scenes.begin(), candidate.scenes.end());
    std::sort(entry.scenes.begin(), entry.scenes.end());
    std::set_union(entry.scenes.begin(), entry.scenes.end(), candidate.scenes.begin(), candidate.scenes.end(),
                   std::back_inserter(scenes));
    entry.scenes = std::move(scenes);
    entry.aliases.push_back(std::move(candidate.name));
}

}  // namespace

IdeographicNames::IdeographicNames(const std::vector<SceneInput>& scenes,
                                   std::optional<std::string_view> language_code)
    : rules_(rules_for(language_code)) {
    if (!rules_) return;
    texts_.reserve(scenes.size());
    for (const SceneInput& scene : scenes) texts_.emplace_back(scene.text);
    NameEvidence evidence;
    for (const IdeographicText& text : texts_) rules_->collect_evidence(text, evidence);
    for (auto& [name, signs] : evidence) {
        if (names_a_person(signs)) names_.add(name);
    }
}

void IdeographicNames::count_scene(std::size_t scene_index, SceneTally& tally) const {
    if (!rules_ || names_.empty()) return;
    rules_->count_mentions(texts_[scene_index], names_, tally);
    rules_->count_attributions(texts_[scene_index], names_, tally);
}

std::vector<ResolvedName> resolve_ideographic_names(std::vector<Candidate> candidates) {
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& left, const Candidate& right) {
        const std::size_t left_length = characters_in(left.name);
        const std::size_t right_length = characters_in(right.name);
        if (left_length != right_length) return left_length > right_length;
        return left.name < right.name;
    });
    std::vector<ResolvedName> entries;
    std::vector<MainForm> main_forms;  // one per entry
    for (Candidate& candidate : candidates) {
        std::size_t target = entries.size();
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const ResolvedName& entry = entries[index];
            if (entry.canonical.size() <= candidate.name.size()) continue;
            if (entry.canonical.find(candidate.name) == std::string::npos) continue;
            if (target == entries.size() || entry.counts.mentions > entries[target].counts.mentions) target = index;
        }
        if (target == entries.size()) {
            main_forms.push_back(MainForm{candidate.counts.mentions, std::nullopt});
            entries.push_back(
                ResolvedName{std::move(candidate.name), {}, std::move(candidate.scenes), candidate.counts});
            continue;
        }
        MainForm& main_form = main_forms[target];
        if (candidate.counts.mentions > main_form.mentions) {
            main_form = MainForm{candidate.counts.mentions, entries[target].aliases.size()};
        }
        join(entries[target], std::move(candidate));
    }
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (const std::optional<std::size_t> alias = main_forms[index].alias) {
            std::swap(entries[index].canonical, entries[index].aliases[*alias]);
        }
    }
    return entries;
}

}  // namespace pelmora::extractor
