// Resolution looks entries up through indexes instead of comparing every
// candidate with every entry: by exact word (entries of two or more words),
// by lower-cased word prefix and by surname (full names). Index lists hold
// entry numbers in creation order.
#include "extractor/name_resolution.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/utf8_decoding.hpp"
#include "common/words.hpp"
#include "extractor/evidence_thresholds.hpp"
#include "extractor/lower_case.hpp"
#include "extractor/name_sexes.hpp"
#include "extractor/name_shape.hpp"
#include "extractor/title_variants.hpp"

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

// Where a one-word name is counted: its scenes in input order, with its
// mentions in each.
struct SceneUses {
    std::vector<std::size_t> scenes;
    std::vector<uint32_t> mentions;
};

using BareUses = std::unordered_map<std::string, SceneUses, StringHash, std::equal_to<>>;

class Resolver {
public:
    // `bare_uses` holds the one-word candidates.
    Resolver(const LanguageTables& tables, const BareUses& bare_uses) : tables_(tables), bare_uses_(bare_uses) {}

    void add(ResolvedName candidate) {
        const NameShape shape = shape_of(candidate.canonical, tables_);
        std::optional<std::size_t> target;
        const auto uses = bare_uses_.find(candidate.canonical);
        const BareWord bare{candidate.counts.mentions, uses == bare_uses_.end() ? nullptr : &uses->second};
        if (shape.words.size() == 1 && candidate.counts.dialogue > 0) {
            target = speaking_name_target(candidate.canonical, bare);
        } else {
            target = contained_name_target(shape, bare);
        }
        if (target) {
            join(*target, std::move(candidate));
        } else {
            create_entry(candidate, shape);
        }
    }

    // Once every name has found its entry: "Mr. Holmes" joins the full name
    // it shortens ("Mr. Sherlock Holmes", "Sherlock Holmes"). A text that
    // names someone under the same title with a given name and, three times
    // as often, without one, tells two people apart: "Mr. Knightley" is not
    // his brother "Mr. John Knightley". A joined name may tell the sex of a
    // full name ("Miss Rose" that of "Rose Maylie"), so the joins are tried
    // again until none is left.
    // Returns the entries left, in creation order.
    std::vector<ResolvedName> take_entries() {
        sexes_ = name_sexes(entries_, tables_);
        std::vector<bool> folded(entries_.size(), false);
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t number = 0; number < entries_.size(); ++number) {
                const EntryShape& shape = entry_shapes_[number];
                if (folded[number] || shape.name_words != 1 || shape.title.empty() || shape.has_role(TitleRole::kSaint)) {
                    continue;
                }
                const auto target = full_name_target(number);
                if (!target) continue;
                own_mentions_[*target] += own_mentions_[number];
                sexes_.of_entries[*target] |= sexes_.of_entries[number];
                join(entries_[*target], std::move(entries_[number]));
                folded[number] = true;
                joined = true;
            }
        }
        std::vector<ResolvedName> left;
        for (std::size_t number = 0; number < entries_.size(); ++number) {
            if (!folded[number]) left.push_back(std::move(entries_[number]));
        }
        return left;
    }

private:
    struct BareWord {
        uint32_t mentions = 0;
        const SceneUses* uses = nullptr;  // none for a name of several words
    };

    struct EntryShape {
        std::vector<std::string_view> words;  // views into words_
        std::string_view title;
        std::size_t name_words = 0;
        const TitleWord* title_word = nullptr;
        bool has_role(TitleRole role) const { return title_word && title_word->role == role; }
    };

    // The entry of `numbers` whose own names (of two words or more) have
    // most mentions so far, of those that `qualify`; the earliest among
    // equals. Bare words joined before do not count: which of them came first
    // is an accident of spelling.
    // A saint's name is a church or a town as often as a person: "St. Mary"
    // takes no "Mary".
    template <typename Qualifies>
    std::optional<std::size_t> most_mentioned(const std::vector<std::size_t>& numbers, Qualifies qualifies) const {
        std::optional<std::size_t> best;
        for (std::size_t number : numbers) {
            if (entry_shapes_[number].has_role(TitleRole::kSaint) || !qualifies(number)) continue;
            const uint32_t mentions = own_mentions_[number];
            const uint32_t best_mentions = best ? own_mentions_[*best] : 0;
            if (!best || mentions > best_mentions || (mentions == best_mentions && number < *best)) best = number;
        }
        return best;
    }

    // A one-word name that speaks joins an entry holding it as one of two or
    // more words, or an entry with a longer word that begins with it,
    // ignoring case ("Rob" joins "Robert Smith").
    std::optional<std::size_t> speaking_name_target(std::string_view name, const BareWord& bare) const {
        std::vector<std::size_t> numbers;
        if (const auto* entries = find_entries(multi_word_entries_by_word_, name)) numbers = *entries;
        if (const auto* entries = find_entries(entries_by_lower_prefix_, lower_case(name))) {
            numbers.insert(numbers.end(), entries->begin(), entries->end());
        }
        return bare_word_target(numbers, bare, [](std::size_t) { return true; });
    }

    // A bare word does not mean a full name that links it with another
    // word used far more often on its own, in scenes where the bare word is
    // seldom used: "Dallas", the son named in the last chapter, is not
    // "Regina Dallas", the maiden name of a "Regina" named elsewhere. "Bill"
    // and "Sikes" are as often apart, but in the scenes of "Bill Sikes".
    bool used_where_named(std::size_t entry_number, const BareWord& bare) const {
        const uint32_t rare = kRareFullNameFactor * own_mentions_[entry_number];
        if (!bare.uses || rare >= bare.mentions) return true;
        const EntryShape& shape = entry_shapes_[entry_number];
        const bool linked_word_used_apart =
            std::any_of(shape.words.end() - shape.name_words, shape.words.end(), [&](std::string_view word) {
                const auto uses = bare_uses_.find(word);
                return uses != bare_uses_.end() && &uses->second != bare.uses && mentions_of(uses->second) > rare;
            });
        if (!linked_word_used_apart) return true;
        const std::vector<std::size_t>& scenes = entries_[entry_number].scenes;
        uint64_t shared = 0;
        for (std::size_t index = 0; index < bare.uses->scenes.size(); ++index) {
            if (std::binary_search(scenes.begin(), scenes.end(), bare.uses->scenes[index])) {
                shared += bare.uses->mentions[index];
            }
        }
        return kSharedScenesShare.reached_by(shared, bare.mentions);
    }

    static uint64_t mentions_of(const SceneUses& uses) {
        uint64_t total = 0;
        for (uint32_t mentions : uses.mentions) total += mentions;
        return total;
    }

    // A bare word means a married woman ("Sparsit" is "Mrs. Sparsit") only
    // when no one else of that name qualifies ("Archer" is rather "Newland
    // Archer" than "Mrs. Archer").
    template <typename Qualifies>
    std::optional<std::size_t> bare_word_target(const std::vector<std::size_t>& numbers, const BareWord& bare,
                                                Qualifies qualifies) const {
        auto used = [&](std::size_t number) { return qualifies(number) && used_where_named(number, bare); };
        auto target = most_mentioned(numbers, [&](std::size_t number) {
            return used(number) && !entry_shapes_[number].has_role(TitleRole::kMarried);
        });
        return target ? target : most_mentioned(numbers, used);
    }

    // The full name a titled name shortens: with that surname ("Mr. Holmes",
    // "Mr. Sherlock Holmes"), or else with that given name ("Miss Rose",
    // "Rose Maylie"); under the same title or none, and of the same sex. Of
    // several, one named four times as often as any other, or none: "Mr.
    // Bounderby" may be "Josiah Bounderby" or "Loo Bounderby" until one of
    // them is far the more named.
    std::optional<std::size_t> full_name_target(std::size_t titled) const {
        if (auto target = dominant_full_name(full_names_by_surname_, titled)) return target;
        return dominant_full_name(full_names_by_given_name_, titled);
    }

    std::optional<std::size_t> dominant_full_name(const EntryIndex& index, std::size_t titled) const {
        const EntryShape& shape = entry_shapes_[titled];
        const auto* entries = find_entries(index, shape.words.back());
        if (!entries) return std::nullopt;
        std::optional<std::size_t> best;
        uint32_t runner_up = 0;
        for (std::size_t number : *entries) {
            if (!may_shorten(titled, number)) continue;
            const uint32_t mentions = own_mentions_[number];
            if (!best || mentions > own_mentions_[*best]) {
                if (best) runner_up = own_mentions_[*best];
                best = number;
            } else {
                runner_up = std::max(runner_up, mentions);
            }
        }
        if (!best || own_mentions_[*best] < kDominanceFactor * runner_up) return std::nullopt;
        if (entry_shapes_[*best].title.empty() &&
            std::any_of(entries->begin(), entries->end(),
                        [&](std::size_t number) { return is_rival_under_same_title(titled, number, *best); })) {
            return std::nullopt;
        }
        if (sexes_.of_entries[*best] == 0 && sexes_.of_entries[titled] != 0 && !far_the_most_named(*entries, *best)) {
            return std::nullopt;
        }
        return best;
    }

    // A full name of unknown sex takes a man's or a woman's title only when
    // it is named four times as often as any other full name of its word
    // without a title, whatever their sex: "Signor Jupe" is not "Cecilia
    // Jupe" beside the more named "Sissy Jupe".
    bool far_the_most_named(const std::vector<std::size_t>& numbers, std::size_t best) const {
        return std::all_of(numbers.begin(), numbers.end(), [&](std::size_t number) {
            return number == best || !entry_shapes_[number].title.empty() ||
                   own_mentions_[best] >= kDominanceFactor * own_mentions_[number];
        });
    }

    // A full name under the same title that the three-times rule makes
    // another person, named often enough (a tenth of the titled name's
    // mentions, half of the untitled full name's): "Mr. Thomas Gradgrind"
    // beside "Mr. Gradgrind" and "Tom Gradgrind". Two men then carry that
    // title and surname, the full name without a title may be either, and
    // the titled name joins none. A rare one ("Mr. William Sikes" beside
    // "Mr. Sikes" and "Bill Sikes") is no rival.
    bool is_rival_under_same_title(std::size_t titled, std::size_t full_name, std::size_t untitled) const {
        if (full_name == titled || entry_shapes_[full_name].title != entry_shapes_[titled].title) return false;
        const uint32_t titled_mentions = own_mentions_[titled];
        const uint32_t rival_mentions = own_mentions_[full_name];
        return titled_mentions > kSameTitleFactor * rival_mentions &&
               kRivalShareOfTitled.reached_by(rival_mentions, titled_mentions) &&
               kRivalShareOfUntitled.reached_by(rival_mentions, own_mentions_[untitled]);
    }

    // Whether the titled name may be a short form of the full name: the full
    // name has no title or the same one (a name under the same title three
    // times as often as the full name is another person's, as with two
    // brothers), and neither names a person of the other sex.
    bool may_shorten(std::size_t titled, std::size_t full_name) const {
        const EntryShape& shape = entry_shapes_[titled];
        const EntryShape& entry = entry_shapes_[full_name];
        if (entry.has_role(TitleRole::kSaint)) return false;
        // "Mrs. Archer" may be the mother of "Newland Archer", not his wife:
        // a married woman's surname joins only her name under that title
        // ("Mrs. Cecil Forrester").
        if (entry.title.empty() && shape.has_role(TitleRole::kMarried)) return false;
        if (!entry.title.empty()) {
            if (entry.title != shape.title) return false;
            if (own_mentions_[titled] > kSameTitleFactor * own_mentions_[full_name]) return false;
        }
        return same_sex(titled, full_name);
    }

    bool same_sex(std::size_t titled, std::size_t full_name) const {
        const auto word = sexes_.of_words.find(std::string(entry_shapes_[titled].words.back()));
        return may_be_of_sex(sexes_.of_entries[titled], sexes_.of_entries[full_name],
                             word == sexes_.of_words.end() ? 0 : word->second);
    }

    // An entry with more words that holds the candidate's words as a
    // contiguous run: "Mary Jane" joins "Mary Jane Watson", "Mary Watson" does
    // not. A married woman's name holds her husband's without being his
    // ("Mrs. Newland Archer" is not "Newland Archer"), and a bare surname
    // means her only when no one else of that name is known ("Sparsit" is
    // "Mrs. Sparsit", "Archer" is rather "Newland Archer").
    std::optional<std::size_t> contained_name_target(const NameShape& shape, const BareWord& bare) const {
        const auto* entries = find_entries(multi_word_entries_by_word_, shape.words.front());
        if (!entries) return std::nullopt;
        auto qualifies = [&](std::size_t number) {
            const EntryShape& entry = entry_shapes_[number];
            if (entry.words.size() <= shape.words.size() || !contains_run(entry.words, shape.words)) return false;
            const bool husbands_name = shape.words.size() >= 2 && !shape.titled() &&
                                       entry.has_role(TitleRole::kMarried) && entry.name_words == shape.words.size();
            return !husbands_name;
        };
        if (shape.words.size() == 1) return bare_word_target(*entries, bare, qualifies);
        return most_mentioned(*entries, qualifies);
    }

    // A name of two words or more is a form of the entry's own name; a bare
    // word may mean anyone of that name.
    void join(std::size_t entry_number, ResolvedName candidate) {
        if (split_words(candidate.canonical).size() >= 2) own_mentions_[entry_number] += candidate.counts.mentions;
        join(entries_[entry_number], std::move(candidate));
    }

    static void join(ResolvedName& entry, ResolvedName candidate) {
        entry.counts.add(candidate.counts);
        // Keep the scenes in input order, so that the character's first and
        // last scenes are where it really first and last appears.
        merge_scenes(entry.scenes, std::move(candidate.scenes));
        entry.aliases.push_back(std::move(candidate.canonical));
        for (std::string& alias : candidate.aliases) entry.aliases.push_back(std::move(alias));
    }

    // `shape` views into the candidate's name: its words are copied before
    // the candidate moves.
    void create_entry(ResolvedName& candidate, const NameShape& shape) {
        const std::size_t entry_number = entries_.size();
        EntryShape entry{{}, shape.titled() ? intern(shape.title) : std::string_view(), shape.name_words(),
                         shape.title_word};
        for (std::string_view word : shape.words) entry.words.push_back(intern(word));
        std::sort(candidate.scenes.begin(), candidate.scenes.end());
        own_mentions_.push_back(candidate.counts.mentions);
        entries_.push_back(std::move(candidate));
        for (std::string_view word : entry.words) {
            if (entry.words.size() >= 2) add_to_index(multi_word_entries_by_word_, word, entry_number);
            const std::string lowered = lower_case(word);
            for (std::size_t length : proper_prefix_lengths(lowered)) {
                add_to_index(entries_by_lower_prefix_, std::string_view(lowered).substr(0, length), entry_number);
            }
        }
        if (entry.name_words >= 2) {
            add_to_index(full_names_by_surname_, entry.words.back(), entry_number);
            add_to_index(full_names_by_given_name_, entry.words[entry.words.size() - entry.name_words], entry_number);
        }
        entry_shapes_.push_back(std::move(entry));
    }

    // Word texts owned by the resolver, so the views in entry_shapes_ never
    // dangle when entries_ reallocates.
    std::string_view intern(std::string_view word) { return *words_.emplace(word).first; }

    const LanguageTables& tables_;
    const BareUses& bare_uses_;
    std::vector<ResolvedName> entries_;
    std::vector<EntryShape> entry_shapes_;
    std::vector<uint32_t> own_mentions_;  // per entry, of its own name and its forms of two words or more
    NameSexes sexes_;  // once every name has found its entry
    std::unordered_set<std::string> words_;
    EntryIndex multi_word_entries_by_word_;
    EntryIndex entries_by_lower_prefix_;
    EntryIndex full_names_by_surname_;
    EntryIndex full_names_by_given_name_;
};

}  // namespace

std::vector<ResolvedName> resolve_names(std::vector<Candidate> candidates, const LanguageTables& tables) {
    struct Ordered {
        std::size_t name_words;
        std::size_t words;
        ResolvedName name;
    };
    BareUses bare_uses;
    for (const Candidate& candidate : candidates) {
        if (candidate.name.find_first_of(" \t") != std::string::npos) continue;
        bare_uses.emplace(candidate.name, SceneUses{candidate.scenes, candidate.scene_mentions});
    }
    std::vector<Ordered> ordered;
    for (ResolvedName& name : fold_title_variants(std::move(candidates), tables)) {
        const NameShape shape = shape_of(name.canonical, tables);
        ordered.push_back({shape.name_words(), shape.words.size(), std::move(name)});
    }
    // Most words (not counting a title) first, so that every candidate meets
    // the longer names it may fold into; then byte order, which makes the
    // whole order total.
    std::sort(ordered.begin(), ordered.end(), [](const Ordered& left, const Ordered& right) {
        if (left.name_words != right.name_words) return left.name_words > right.name_words;
        if (left.words != right.words) return left.words > right.words;
        return left.name.canonical < right.name.canonical;
    });
    Resolver resolver(tables, bare_uses);
    for (Ordered& item : ordered) resolver.add(std::move(item.name));
    return resolver.take_entries();
}

}  // namespace pelmora::extractor
