// Resolution looks entries up through two indexes instead of comparing every
// candidate with every entry: by exact word (entries of two or more words) and
// by lower-cased word prefix. Index lists hold entry numbers in creation
// order, so the first match in a list is the earliest entry that qualifies.
#include "extractor/name_resolution.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/utf8_decoding.hpp"
#include "common/words.hpp"
#include "extractor/lower_case.hpp"

namespace pelmora::extractor {
namespace {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

using EntryIndex = std::unordered_map<std::string, std::vector<std::size_t>, StringHash, std::equal_to<>>;

const std::vector<std::size_t>* find_entries(const EntryIndex& index, std::string_view key) {
    auto found = index.find(key);
    return found == index.end() ? nullptr : &found->second;
}

void add_to_index(EntryIndex& index, std::string_view key, std::size_t entry_number) {
    auto found = index.find(key);
    if (found == index.end()) found = index.emplace(std::string(key), std::vector<std::size_t>{}).first;
    // An entry may repeat a word ("Anna Anna") or a prefix; list it once.
    if (found->second.empty() || found->second.back() != entry_number) found->second.push_back(entry_number);
}

// Byte lengths of the proper prefixes of `word` that end on a character
// boundary.
std::vector<std::size_t> proper_prefix_lengths(std::string_view word) {
    std::vector<std::size_t> lengths;
    for (std::size_t length = 1; length < word.size(); ++length) {
        if (is_code_point_boundary(word, length)) lengths.push_back(length);
    }
    return lengths;
}

bool contains_run(const std::vector<std::string_view>& words, const std::vector<std::string_view>& run) {
    return std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
}

class Resolver {
public:
    void add(Candidate candidate) {
        const std::vector<std::string_view> words = split_words(candidate.name);
        std::optional<std::size_t> target;
        if (words.size() == 1 && candidate.dialogue > 0) {
            target = speaking_name_target(candidate.name);
        } else {
            target = contained_name_target(words);
        }
        if (target) {
            join(entries_[*target], std::move(candidate));
        } else {
            create_entry(std::move(candidate));
        }
    }

    std::vector<ResolvedName> take_entries() { return std::move(entries_); }

private:
    // A one-word name that speaks joins an entry holding it as one of two or
    // more words, or an entry with a longer word that begins with it,
    // ignoring case ("Rob" joins "Robert Smith").
    std::optional<std::size_t> speaking_name_target(std::string_view name) const {
        std::optional<std::size_t> target;
        if (const auto* entries = find_entries(multi_word_entries_by_word_, name)) target = entries->front();
        if (const auto* entries = find_entries(entries_by_lower_prefix_, lower_case(name))) {
            if (!target || entries->front() < *target) target = entries->front();
        }
        return target;
    }

    // The first entry with more words that holds the candidate's words as a
    // contiguous run: "Mary Jane" joins "Mary Jane Watson", "Mary Watson" does not.
    std::optional<std::size_t> contained_name_target(const std::vector<std::string_view>& words) const {
        const auto* entries = find_entries(multi_word_entries_by_word_, words.front());
        if (!entries) return std::nullopt;
        for (std::size_t entry_number : *entries) {
            const auto& entry_words = entry_words_[entry_number];
            if (entry_words.size() > words.size() && contains_run(entry_words, words)) return entry_number;
        }
        return std::nullopt;
    }

    static void join(ResolvedName& entry, Candidate candidate) {
        entry.mentions += candidate.mentions;
        entry.dialogue += candidate.dialogue;
        // Keep the scenes in input order, so that the character's first and
        // last scenes are where it really first and last appears.
        std::vector<std::size_t> candidate_scenes = std::move(candidate.scenes);
        std::sort(candidate_scenes.begin(), candidate_scenes.end());
        std::sort(entry.scenes.begin(), entry.scenes.end());
        std::vector<std::size_t> merged;
        merged.reserve(entry.scenes.size() + candidate_scenes.size());
        std::set_union(entry.scenes.begin(), entry.scenes.end(), candidate_scenes.begin(), candidate_scenes.end(),
                       std::back_inserter(merged));
        entry.scenes = std::move(merged);
        entry.aliases.push_back(std::move(candidate.name));
    }

    void create_entry(Candidate candidate) {
        const std::size_t entry_number = entries_.size();
        entries_.push_back(ResolvedName{std::move(candidate.name), {}, std::move(candidate.scenes),
                                        candidate.mentions, candidate.dialogue});
        std::vector<std::string_view> stored;
        for (std::string_view word : split_words(entries_.back().canonical)) stored.push_back(intern(word));
        for (std::string_view word : stored) {
            if (stored.size() >= 2) add_to_index(multi_word_entries_by_word_, word, entry_number);
            const std::string lowered = lower_case(word);
            for (std::size_t length : proper_prefix_lengths(lowered)) {
                add_to_index(entries_by_lower_prefix_, std::string_view(lowered).substr(0, length), entry_number);
            }
        }
        entry_words_.push_back(std::move(stored));
    }

    // Word texts owned by the resolver, so the views in entry_words_ never
    // dangle when entries_ reallocates.
    std::string_view intern(std::string_view word) {
        return *words_.emplace(word).first;
    }

    std::vector<ResolvedName> entries_;
    std::vector<std::vector<std::string_view>> entry_words_;  // per entry, its canonical's words
    std::unordered_set<std::string> words_;
    EntryIndex multi_word_entries_by_word_;
    EntryIndex entries_by_lower_prefix_;
};

std::size_t word_count(const Candidate& candidate) { return split_words(candidate.name).size(); }

}  // namespace

std::vector<ResolvedName> resolve_names(std::vector<Candidate> candidates) {
    std::vector<std::pair<std::size_t, Candidate>> ordered;
    ordered.reserve(candidates.size());
    for (Candidate& candidate : candidates) {
        const std::size_t words = word_count(candidate);
        ordered.emplace_back(words, std::move(candidate));
    }
    // Most words first, so that every candidate meets the longer names it may
    // fold into; then byte order, which makes the whole order total.
    std::sort(ordered.begin(), ordered.end(), [](const auto& left, const auto& right) {
        if (left.first != right.first) return left.first > right.first;
        return left.second.name < right.second.name;
    });
    Resolver resolver;
    for (auto& [words, candidate] : ordered) resolver.add(std::move(candidate));
    return resolver.take_entries();
}

}  // namespace pelmora::extractor
