// Resolution looks entries up through indexes instead of comparing every
// candidate with every entry: by exact word (entries of two or more words),
// by lower-cased word prefix, by surname and given name (full names) and by
// the word after a title (titled names of one word). Index lists hold entry
// numbers in creation order.
//
// A merge cannot be undone in the review while a split can, so a short form
// (a bare word, a titled surname or given name) only claims the entry it
// would join, and the claims are settled once every name has made its own:
// a claim the sentences show to be another person's than the entry's names
// is refused, and an entry two of whose claimants are two people takes none
// of them ("Tom", the son, and "Mr. Gradgrind", the father, both claiming
// "Tom Gradgrind").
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

// A name and the names folded into it.
std::vector<std::string_view> names_of(const ResolvedName& name) {
    std::vector<std::string_view> names{name.canonical};
    names.insert(names.end(), name.aliases.begin(), name.aliases.end());
    return names;
}

// Bits of the roles an entry's titles give: married ("Mrs.") or not ("Miss").
constexpr unsigned kMarriedRole = 1;
constexpr unsigned kUnmarriedRole = 2;

unsigned role_bit(const TitleWord* title) {
    if (!title) return 0;
    if (title->role == TitleRole::kMarried) return kMarriedRole;
    if (title->role == TitleRole::kUnmarried) return kUnmarriedRole;
    return 0;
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
    Resolver(const LanguageTables& tables, const BareUses& bare_uses, const NamePairs& pairs)
        : tables_(tables), bare_uses_(bare_uses), pairs_(pairs) {}

    void add(ResolvedName candidate) {
        const NameShape shape = shape_of(candidate.canonical, tables_);
        std::optional<std::size_t> target;
        const auto uses = bare_uses_.find(candidate.canonical);
        const BareWord bare{candidate.counts.mentions, uses == bare_uses_.end() ? nullptr : &uses->second};
        if (shape.words.size() == 1) {
            // A bare word may be anyone of that name: it claims the entry it
            // means once the titled names have claimed theirs.
            std::vector<std::size_t> qualifiers = candidate.counts.dialogue > 0
                                                      ? speaking_name_entries(candidate.canonical, bare)
                                                      : contained_name_entries(shape, bare);
            if (qualifiers.empty()) {
                create_entry(candidate, shape);
            } else {
                bare_claims_.push_back({std::move(qualifiers), std::nullopt, std::move(candidate)});
            }
            return;
        }
        target = contained_name_target(shape);
        if (target && !show_two_people(names_of(candidate), candidate.counts.mentions, *target)) {
            join(*target, std::move(candidate));
        } else {
            create_entry(candidate, shape);
        }
    }

    // Once every name has found its entry: "Mr. Holmes" claims the full name
    // it shortens ("Mr. Sherlock Holmes", "Sherlock Holmes"). A claimed name
    // may tell the sex of a full name ("Miss Rose" that of "Rose Maylie"),
    // so the claims are tried again until none is left; then they are
    // settled. Returns the entries left, in creation order, and then the bare
    // words whose claims were refused.
    std::vector<ResolvedName> take_entries() {
        // The bare words first go to the entry their names alone show most
        // likely, so that their pronouns tell the sexes of the entries they
        // mean and the sentences show whom they are not.
        for (BareClaim& claim : bare_claims_) {
            claim.target = most_mentioned(claim.qualifiers, [&](std::size_t number) {
                               return !entry_shapes_[number].has_role(TitleRole::kMarried);
                           }).first;
            if (!claim.target) claim.target = most_mentioned(claim.qualifiers, [](std::size_t) { return true; }).first;
        }
        index_bare_claims();
        std::vector<NameCounts> pronoun_counts;
        pronoun_counts.reserve(entries_.size());
        for (const ResolvedName& entry : entries_) pronoun_counts.push_back(entry.counts);
        for (const BareClaim& claim : bare_claims_) {
            // An entry's own names tell its sex before the bare words do: one
            // of them may be another's ("Hale … he" beside "Kitty Hale … she").
            if (claim.target && sex_of_pronouns(entries_[*claim.target].counts) == 0) {
                pronoun_counts[*claim.target].add(claim.name.counts);
            }
        }
        sexes_ = name_sexes(entries_, pronoun_counts, tables_);
        roles_.assign(entries_.size(), 0);
        for (std::size_t number = 0; number < entries_.size(); ++number) {
            for (std::string_view name : names_of(entries_[number])) {
                roles_[number] |= role_bit(shape_of(name, tables_).title_word);
            }
        }
        titled_target_.assign(entries_.size(), std::nullopt);
        for (bool claimed = true; claimed;) {
            claimed = false;
            for (std::size_t number = 0; number < entries_.size(); ++number) {
                const EntryShape& shape = entry_shapes_[number];
                if (titled_target_[number] || shape.name_words != 1 || shape.title.empty() ||
                    shape.has_role(TitleRole::kSaint)) {
                    continue;
                }
                const auto target = full_name_target(number);
                if (!target) continue;
                titled_target_[number] = *target;
                titled_claim_order_.push_back(number);
                own_mentions_[*target] += own_mentions_[number];
                sexes_.of_entries[*target] |= sexes_.of_entries[number];
                roles_[*target] |= roles_[number];
                claimed = true;
            }
        }
        // Then each bare word claims again, counting a titled name with the
        // full name it claims ("Sikes" is "Mr. Sikes", who is "Bill Sikes"),
        // and of its own sex.
        for (BareClaim& claim : bare_claims_) {
            std::vector<std::size_t> qualifiers;
            for (std::size_t number : claim.qualifiers) {
                const std::size_t meant = titled_target_[number] ? *titled_target_[number] : number;
                if (std::find(qualifiers.begin(), qualifiers.end(), meant) == qualifiers.end() &&
                    !of_other_sex(claim, meant) && !of_unknown_sex_among_both(claim, meant)) {
                    qualifiers.push_back(meant);
                }
            }
            claim.target = bare_word_target(qualifiers);
        }
        index_bare_claims();
        return settle_claims();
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

    // A bare word, the entries its name may mean and the one it claims.
    struct BareClaim {
        std::vector<std::size_t> qualifiers;
        std::optional<std::size_t> target;
        ResolvedName name;
    };

    // One claimant of an entry: a bare word (an index into bare_claims_) or
    // a titled entry (an entry number).
    struct Claimant {
        bool bare;
        std::size_t index;
    };

    // The entries whose own names (of two words or more) have most mentions
    // so far among those of `numbers` that `qualify`, the first the earliest
    // among equals; none when there is none. Bare words joined before do not
    // count: which of them came first is an accident of spelling. A saint's
    // name is a church or a town as often as a person: "St. Mary" takes no
    // "Mary".
    template <typename Qualifies>
    std::pair<std::optional<std::size_t>, uint32_t> most_mentioned(const std::vector<std::size_t>& numbers,
                                                                    Qualifies qualifies) const {
        std::optional<std::size_t> best;
        uint32_t runner_up = 0;
        for (std::size_t number : numbers) {
            if (entry_shapes_[number].has_role(TitleRole::kSaint) || !qualifies(number)) continue;
            const uint32_t mentions = own_mentions_[number];
            if (!best || mentions > own_mentions_[*best]) {
                if (best) runner_up = own_mentions_[*best];
                best = number;
            } else if (number != *best) {
                runner_up = std::max(runner_up, mentions);
            }
        }
        return {best, runner_up};
    }

    // A one-word name that speaks may mean an entry holding it as one of two
    // or more words, or an entry with a longer word that begins with it,
    // ignoring case ("Rob" and "Robert Smith").
    std::vector<std::size_t> speaking_name_entries(std::string_view name, const BareWord& bare) const {
        std::vector<std::size_t> numbers;
        if (const auto* entries = find_entries(multi_word_entries_by_word_, name)) numbers = *entries;
        if (const auto* entries = find_entries(entries_by_lower_prefix_, lower_case(name))) {
            numbers.insert(numbers.end(), entries->begin(), entries->end());
        }
        return bare_word_entries(numbers, bare, [](std::size_t) { return true; });
    }

    // Of `numbers`, those a bare word may mean, each once.
    template <typename Qualifies>
    std::vector<std::size_t> bare_word_entries(const std::vector<std::size_t>& numbers, const BareWord& bare,
                                               Qualifies qualifies) const {
        std::vector<std::size_t> entries;
        for (std::size_t number : numbers) {
            if (entry_shapes_[number].has_role(TitleRole::kSaint) || !qualifies(number) ||
                !used_where_named(number, bare) ||
                std::find(entries.begin(), entries.end(), number) != entries.end()) {
                continue;
            }
            entries.push_back(number);
        }
        return entries;
    }

    void index_bare_claims() {
        bare_claims_of_.assign(entries_.size(), {});
        for (std::size_t index = 0; index < bare_claims_.size(); ++index) {
            if (bare_claims_[index].target) bare_claims_of_[*bare_claims_[index].target].push_back(index);
        }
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

    // The entry a bare word means, of those it may: the one named most
    // often, where none that is evidently someone else comes near it
    // ("Holmes" is "Sherlock Holmes"; "Sholto" is neither "Thaddeus Sholto"
    // nor "Bartholomew Sholto"). A bare word means a married woman
    // ("Sparsit" is "Mrs. Sparsit") only when no one else of that name
    // qualifies ("Archer" is rather "Newland Archer" than "Mrs. Archer").
    std::optional<std::size_t> bare_word_target(const std::vector<std::size_t>& qualifiers) const {
        auto unmarried = [&](std::size_t number) { return !entry_shapes_[number].has_role(TitleRole::kMarried); };
        auto best = most_mentioned(qualifiers, unmarried).first;
        if (!best) best = most_mentioned(qualifiers, [](std::size_t) { return true; }).first;
        if (!best) return std::nullopt;
        for (std::size_t number : qualifiers) {
            if (number != *best && evidently_another(number, *best) &&
                own_mentions_[*best] < kDominanceFactor * own_mentions_[number]) {
                return std::nullopt;
            }
        }
        return best;
    }

    // Whether two entries are evidently two people: full names that differ
    // in a name ("Thaddeus Sholto" and "Bartholomew Sholto"), a man and a
    // woman, a married and an unmarried woman, or names the sentences show
    // together. A titled surname alone may be either ("Comrade Gregory",
    // "Mr. Lucian Gregory").
    bool evidently_another(std::size_t one, std::size_t other) const {
        const EntryShape& first = entry_shapes_[one];
        const EntryShape& second = entry_shapes_[other];
        if (first.name_words >= 2 && second.name_words >= 2 &&
            !std::equal(first.words.end() - first.name_words, first.words.end(), second.words.end() - second.name_words,
                        second.words.end())) {
            return true;
        }
        if (!sexes_.of_entries.empty()) {
            const unsigned sexes = sexes_.of_entries[one] | sexes_.of_entries[other];
            if (sexes_.of_entries[one] != 0 && sexes_.of_entries[other] != 0 && sexes == kBothSexes) return true;
            const unsigned roles = roles_[one] | roles_[other];
            if ((roles & kMarriedRole) && (roles & kUnmarriedRole)) return true;
        }
        return pairs_.show_two_people(all_names_of(one), entries_[one].counts.mentions, all_names_of(other),
                                      entries_[other].counts.mentions);
    }

    // The full name a titled name shortens: with that surname ("Mr. Holmes",
    // "Mr. Sherlock Holmes"), or else with that given name ("Miss Rose",
    // "Rose Maylie"; a married woman's title takes a surname only); under
    // the same title or none, and of the same sex. Of several, one named
    // four times as often as any other, or none: "Mr. Bounderby" may be
    // "Josiah Bounderby" or "Loo Bounderby" until one of them is far the more
    // named.
    std::optional<std::size_t> full_name_target(std::size_t titled) const {
        if (auto target = dominant_full_name(full_names_by_surname_, titled)) return target;
        if (entry_shapes_[titled].has_role(TitleRole::kMarried)) return std::nullopt;
        return dominant_full_name(full_names_by_given_name_, titled);
    }

    // Full names without a title come first: one under the same title that
    // the titled name may shorten is that person's rare formal name ("Mr.
    // William Sikes" beside "Mr. Sikes" and "Bill Sikes"), no rival.
    std::optional<std::size_t> dominant_full_name(const EntryIndex& index, std::size_t titled) const {
        const EntryShape& shape = entry_shapes_[titled];
        const auto* entries = find_entries(index, shape.words.back());
        if (!entries) return std::nullopt;
        auto found = most_mentioned(*entries, [&](std::size_t number) {
            return entry_shapes_[number].title.empty() && may_shorten(titled, number);
        });
        if (!found.first) {
            found = most_mentioned(*entries, [&](std::size_t number) { return may_shorten(titled, number); });
        }
        const auto [best, runner_up] = found;
        if (!best || own_mentions_[*best] < kDominanceFactor * runner_up) return std::nullopt;
        if (entry_shapes_[*best].title.empty() &&
            std::any_of(entries->begin(), entries->end(),
                        [&](std::size_t number) { return is_rival_under_same_title(titled, number, *best); })) {
            return std::nullopt;
        }
        if (sexes_.of_entries[*best] == 0 && sexes_.of_entries[titled] != 0 && !far_the_most_named(*entries, *best)) {
            return std::nullopt;
        }
        if (another_woman_may_be(titled, *best)) return std::nullopt;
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
    // another person, named often enough: "Mr. Thomas Gradgrind" beside "Mr.
    // Gradgrind" and "Tom Gradgrind". Two men then carry that title and
    // surname, the full name without a title may be either, and the titled
    // name claims none. A rare one ("Mr. William Sikes" beside "Mr. Sikes"
    // and "Bill Sikes") is no rival.
    bool is_rival_under_same_title(std::size_t titled, std::size_t full_name, std::size_t untitled) const {
        if (full_name == titled || entry_shapes_[full_name].title != entry_shapes_[titled].title) return false;
        return is_another_under_same_title(titled, full_name) &&
               kRivalShareOfUntitled.reached_by(own_mentions_[full_name], own_mentions_[untitled]);
    }

    // A name under the same title three times as often as a full name, which
    // is named often enough for it not to be the same person's rare formal
    // name, is another person's: "Mr. Knightley" beside his brother "Mr.
    // John Knightley", but "Miss Morstan" is "Miss Mary Morstan".
    bool is_another_under_same_title(std::size_t titled, std::size_t full_name) const {
        const uint32_t titled_mentions = own_mentions_[titled];
        const uint32_t full_mentions = own_mentions_[full_name];
        return titled_mentions > kSameTitleFactor * full_mentions &&
               kRivalShareOfTitled.reached_by(full_mentions, titled_mentions);
    }

    // Whether the titled name may be a short form of the full name: the full
    // name has no title or the same one, is no other person under that
    // title, and neither names a person of the other sex, nor the other of a
    // married and an unmarried woman (a boy and a man). A married woman's
    // title takes a full name without a title only where the text shows that
    // name a woman's ("Mrs. Pontellier" and "Edna Pontellier … she"; "Mrs.
    // Archer" is not her son "Newland Archer").
    bool may_shorten(std::size_t titled, std::size_t full_name) const {
        const EntryShape& shape = entry_shapes_[titled];
        const EntryShape& entry = entry_shapes_[full_name];
        if (entry.has_role(TitleRole::kSaint)) return false;
        if (entry.title.empty() && shape.has_role(TitleRole::kMarried) &&
            sexes_.of_entries[full_name] != kFemaleSex) {
            return false;
        }
        if (!entry.title.empty()) {
            if (entry.title != shape.title) return false;
            if (is_another_under_same_title(titled, full_name)) return false;
        }
        const unsigned roles = roles_[titled] | roles_[full_name];
        if ((roles & kMarriedRole) && (roles & kUnmarriedRole)) return false;
        return same_sex(titled, full_name);
    }

    bool same_sex(std::size_t titled, std::size_t full_name) const {
        const auto word = sexes_.of_words.find(std::string(entry_shapes_[titled].words.back()));
        return may_be_of_sex(sexes_.of_entries[titled], sexes_.of_entries[full_name],
                             word == sexes_.of_words.end() ? 0 : word->second);
    }

    // "Miss Welland" may be "May Welland" only where no married woman of
    // that name may be her too ("Mrs. Welland", her mother, is named with
    // "May" in the same sentences): of the women the text gives that
    // surname, the title must be the only one the full name may shorten,
    // unless the full name's own titles tell which she is.
    bool another_woman_may_be(std::size_t titled, std::size_t full_name) const {
        if (sexes_.of_entries[titled] != kFemaleSex || roles_[full_name] != 0 ||
            !entry_shapes_[full_name].title.empty()) {
            return false;
        }
        const auto* titled_namesakes = find_entries(titled_by_word_, entry_shapes_[titled].words.back());
        if (!titled_namesakes) return false;
        return std::any_of(titled_namesakes->begin(), titled_namesakes->end(), [&](std::size_t other) {
            return other != titled && sexes_.of_entries[other] == kFemaleSex && roles_[titled] != 0 &&
                   roles_[other] != 0 && roles_[other] != roles_[titled] &&
                   !show_two_people(all_names_of(other), own_mentions_[other], full_name);
        });
    }

    // An entry with more words that holds the candidate's words as a
    // contiguous run: "Mary Jane" joins "Mary Jane Watson", "Mary Watson" does
    // not. A married woman's name holds her husband's without being his
    // ("Mrs. Newland Archer" is not "Newland Archer"), and a married woman's
    // title with one word holds her surname, not a given name ("Mrs. Manson"
    // is not "Mrs. Manson Mingott").
    bool holds_run(std::size_t number, const NameShape& shape) const {
        const EntryShape& entry = entry_shapes_[number];
        if (entry.words.size() <= shape.words.size() || !contains_run(entry.words, shape.words)) return false;
        const bool husbands_name = shape.words.size() >= 2 && !shape.titled() && entry.has_role(TitleRole::kMarried) &&
                                   entry.name_words == shape.words.size();
        const bool her_given_name = shape.title_word && shape.title_word->role == TitleRole::kMarried &&
                                    entry.words.back() != shape.words.back();
        return !husbands_name && !her_given_name;
    }

    std::optional<std::size_t> contained_name_target(const NameShape& shape) const {
        const auto* entries = find_entries(multi_word_entries_by_word_, shape.words.front());
        if (!entries) return std::nullopt;
        return most_mentioned(*entries, [&](std::size_t number) { return holds_run(number, shape); }).first;
    }

    // The entries a bare word may mean as one of their words: "Smith" and
    // "John Smith".
    std::vector<std::size_t> contained_name_entries(const NameShape& shape, const BareWord& bare) const {
        const auto* entries = find_entries(multi_word_entries_by_word_, shape.words.front());
        if (!entries) return {};
        return bare_word_entries(*entries, bare, [&](std::size_t number) { return holds_run(number, shape); });
    }

    // Whether the sentences show the bearer of `names` to be another person
    // than the entry's, or than anyone claiming it so far.
    bool show_two_people(const std::vector<std::string_view>& names, uint32_t mentions,
                         std::size_t entry_number) const {
        if (pairs_.show_two_people(names, mentions, all_names_of(entry_number), entries_[entry_number].counts.mentions)) {
            return true;
        }
        if (entry_number >= bare_claims_of_.size()) return false;
        return std::any_of(bare_claims_of_[entry_number].begin(), bare_claims_of_[entry_number].end(),
                           [&](std::size_t index) {
                               const ResolvedName& claimant = bare_claims_[index].name;
                               return pairs_.show_two_people(names, mentions, names_of(claimant),
                                                             claimant.counts.mentions);
                           });
    }

    std::vector<std::string_view> all_names_of(std::size_t entry_number) const { return names_of(entries_[entry_number]); }

    // Each claim joins its entry unless the sentences show the claimant to be
    // another person than the entry's names, or than another claimant of the
    // same entry, which then takes none: the text gives its name to two
    // people. Titled claimants take their own claims with them, so they are
    // settled first.
    std::vector<ResolvedName> settle_claims() {
        std::vector<std::vector<Claimant>> claimants(entries_.size());
        for (std::size_t number = 0; number < entries_.size(); ++number) {
            for (std::size_t index : bare_claims_of_[number]) claimants[number].push_back({true, index});
        }
        for (std::size_t number : titled_claim_order_) claimants[*titled_target_[number]].push_back({false, number});
        std::vector<bool> refused_bare(bare_claims_.size(), false);
        std::vector<bool> joined(entries_.size(), false);
        for (const bool claimant_entries : {true, false}) {
            for (std::size_t number = 0; number < entries_.size(); ++number) {
                if (claimants[number].empty() || titled_target_[number].has_value() != claimant_entries) continue;
                const std::vector<bool> refused = refused_claims(number, claimants[number]);
                for (std::size_t index = 0; index < claimants[number].size(); ++index) {
                    const Claimant& claimant = claimants[number][index];
                    if (claimant.bare) {
                        if (refused[index]) {
                            refused_bare[claimant.index] = true;
                        } else {
                            join(entries_[number], std::move(bare_claims_[claimant.index].name));
                        }
                    } else if (!refused[index]) {
                        join(entries_[number], std::move(entries_[claimant.index]));
                        joined[claimant.index] = true;
                    }
                }
            }
        }
        // A bare word refused by the entry it claimed may still mean one of
        // the others it may mean that is left ("Tom", refused by "Tom
        // Gradgrind", is "Mr. Tom").
        for (std::size_t index = 0; index < bare_claims_.size(); ++index) {
            if (!refused_bare[index]) continue;
            BareClaim& claim = bare_claims_[index];
            std::vector<std::size_t> left_qualifiers;
            for (std::size_t number : claim.qualifiers) {
                if (number != *claim.target && !joined[number] && !of_other_sex(claim, number) &&
                    !of_unknown_sex_among_both(claim, number)) {
                    left_qualifiers.push_back(number);
                }
            }
            const auto target = bare_word_target(left_qualifiers);
            if (!target || pairs_.show_two_people(names_of(claim.name), claim.name.counts.mentions,
                                                  all_names_of(*target), entries_[*target].counts.mentions)) {
                continue;
            }
            join(entries_[*target], std::move(claim.name));
            refused_bare[index] = false;
        }
        std::vector<ResolvedName> left;
        for (std::size_t number = 0; number < entries_.size(); ++number) {
            if (!joined[number]) left.push_back(std::move(entries_[number]));
        }
        for (std::size_t index = 0; index < bare_claims_.size(); ++index) {
            if (bare_claims_[index].target && !refused_bare[index]) continue;
            std::sort(bare_claims_[index].name.scenes.begin(), bare_claims_[index].name.scenes.end());
            left.push_back(std::move(bare_claims_[index].name));
        }
        return left;
    }

    // For each claimant of the entry, whether its claim is refused. A bare
    // word whose titles or pronouns show the other sex than the entry's is
    // refused too ("Hamidullah … he" is not "Hamidullah Begum … she").
    std::vector<bool> refused_claims(std::size_t number, const std::vector<Claimant>& claimants) const {
        std::vector<std::vector<std::string_view>> names;
        std::vector<uint32_t> mentions;
        for (const Claimant& claimant : claimants) {
            const ResolvedName& name = claimant.bare ? bare_claims_[claimant.index].name : entries_[claimant.index];
            names.push_back(names_of(name));
            mentions.push_back(name.counts.mentions);
        }
        const std::vector<std::string_view> own = all_names_of(number);
        const uint32_t own_mentions = entries_[number].counts.mentions;
        std::vector<bool> refused(claimants.size(), false);
        for (std::size_t index = 0; index < claimants.size(); ++index) {
            refused[index] = pairs_.show_two_people(names[index], mentions[index], own, own_mentions) ||
                             (claimants[index].bare && (of_other_sex(bare_claims_[claimants[index].index], number) ||
                                                        younger_of_two(bare_claims_[claimants[index].index], number)));
        }
        for (std::size_t first = 0; first < claimants.size(); ++first) {
            for (std::size_t second = first + 1; second < claimants.size(); ++second) {
                if (refused[first] || refused[second]) continue;
                if (younger_and_elder(claimants[first], claimants[second], number) ||
                    younger_and_elder(claimants[second], claimants[first], number)) {
                    return std::vector<bool>(claimants.size(), true);
                }
                if (!pairs_.show_two_people(names[first], mentions[first], names[second], mentions[second])) continue;
                // Two people claim the name: a given name tells whose it is
                // ("Frank", not his uncle "Mr. Churchill", is "Frank
                // Churchill"); two surnames do not.
                const bool first_given = claims_given_name(claimants[first], number);
                const bool second_given = claims_given_name(claimants[second], number);
                if (first_given == second_given) return std::vector<bool>(claimants.size(), true);
                refused[first_given ? second : first] = true;
            }
        }
        return refused;
    }

    // Whether the claimant holds a name of the entry other than its surname:
    // "Frank" or "Miss Rose", not "Churchill" or "Mr. Churchill".
    bool claims_given_name(const Claimant& claimant, std::size_t entry_number) const {
        const std::string_view surname = entry_shapes_[entry_number].words.back();
        if (claimant.bare) return bare_claims_[claimant.index].name.canonical != surname;
        return entry_shapes_[claimant.index].words.back() != surname;
    }

    // "young Tom" and "Mr. Gradgrind", both claiming "Tom Gradgrind": a son
    // and his father.
    bool younger_and_elder(const Claimant& younger, const Claimant& elder, std::size_t entry_number) const {
        return younger.bare && !elder.bare && is_marked_younger(bare_claims_[younger.index]) &&
               is_elder_claimant(bare_claims_[younger.index], elder.index, entry_number);
    }

    bool of_other_sex(const BareClaim& claim, std::size_t entry_number) const {
        const unsigned entry_sex = sexes_.of_entries[entry_number];
        if (entry_sex == 0 || entry_sex == kBothSexes) return false;
        const unsigned sex = sex_of_bare_word(claim);
        return sex != 0 && (sex & entry_sex) == 0;
    }

    // "Welland" beside "Mr. Welland" and "Miss Welland": a bare word that
    // shows no sex of its own, where the text gives it to men and women,
    // means no one whose sex is known.
    bool of_unknown_sex_among_both(const BareClaim& claim, std::size_t entry_number) const {
        if (sex_of_pronouns(claim.name.counts) != 0 || sexes_.of_entries[entry_number] == 0) return false;
        const auto word = sexes_.of_words.find(claim.name.canonical);
        return word != sexes_.of_words.end() && word->second == kBothSexes;
    }

    // What a bare word's own pronouns show of its sex, or else the titles it
    // follows ("Miss Louisa").
    unsigned sex_of_bare_word(const BareClaim& claim) const {
        if (const unsigned sex = sex_of_pronouns(claim.name.counts)) return sex;
        const auto word = sexes_.of_words.find(claim.name.canonical);
        return word == sexes_.of_words.end() ? 0 : word->second;
    }

    // "young Tom" says that another of the family bears the name: when the
    // text gives the full name's surname, under a title of his sex, to one
    // who does not claim the full name and is named as often ("Mr.
    // Gradgrind", the father, beside "Tom Gradgrind"), the full name may be
    // either's.
    bool younger_of_two(const BareClaim& claim, std::size_t entry_number) const {
        return is_marked_younger(claim) && has_elder_namesake(entry_number, sex_of_bare_word(claim), 0);
    }

    static bool is_marked_younger(const BareClaim& claim) {
        return claim.name.counts.after_younger_word >= kLeastYoungerMarks;
    }

    // An elder of that name claiming the same full name: a titled surname of
    // the younger one's sex, named as often as the full name itself.
    bool is_elder_claimant(const BareClaim& younger, std::size_t titled, std::size_t entry_number) const {
        const unsigned sex = sex_of_bare_word(younger);
        return sex != 0 && sexes_.of_entries[titled] == sex &&
               entry_shapes_[titled].words.back() == entry_shapes_[entry_number].words.back() &&
               own_names_mentions(titled) >= own_names_mentions(entry_number);
    }

    // The mentions of an entry's own names of two words or more, before any
    // claim.
    uint32_t own_names_mentions(std::size_t entry_number) const { return entries_[entry_number].counts.mentions; }

    // A titled name of the full name's surname, of sex `sex` and of no other
    // role than `role`, that does not claim the full name and is named as
    // often.
    bool has_elder_namesake(std::size_t entry_number, unsigned sex, unsigned role) const {
        if (sex == 0 || sex == kBothSexes) return false;
        const auto* namesakes = find_entries(titled_by_word_, entry_shapes_[entry_number].words.back());
        if (!namesakes) return false;
        return std::any_of(namesakes->begin(), namesakes->end(), [&](std::size_t other) {
            return sexes_.of_entries[other] == sex && (role == 0 || roles_[other] == 0 || roles_[other] == role) &&
                   titled_target_[other] != entry_number &&
                   own_names_mentions(other) >= own_names_mentions(entry_number);
        });
    }

    // A name of two words or more is a form of the entry's own name.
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
        } else if (entry.title_word) {
            add_to_index(titled_by_word_, entry.words.back(), entry_number);
        }
        entry_shapes_.push_back(std::move(entry));
    }

    // Word texts owned by the resolver, so the views in entry_shapes_ never
    // dangle when entries_ reallocates.
    std::string_view intern(std::string_view word) { return *words_.emplace(word).first; }

    const LanguageTables& tables_;
    const BareUses& bare_uses_;
    const NamePairs& pairs_;
    std::vector<ResolvedName> entries_;
    std::vector<EntryShape> entry_shapes_;
    std::vector<uint32_t> own_mentions_;  // per entry, of its own name and its forms of two words or more
    std::vector<BareClaim> bare_claims_;
    std::vector<std::vector<std::size_t>> bare_claims_of_;  // per entry, once every name has found its entry
    NameSexes sexes_;                     // once every name has found its entry
    std::vector<unsigned> roles_;         // likewise
    std::vector<std::optional<std::size_t>> titled_target_;  // per entry, the full name it claims
    std::vector<std::size_t> titled_claim_order_;             // the titled entries, as they claimed
    std::unordered_set<std::string> words_;
    EntryIndex multi_word_entries_by_word_;
    EntryIndex entries_by_lower_prefix_;
    EntryIndex full_names_by_surname_;
    EntryIndex full_names_by_given_name_;
    EntryIndex titled_by_word_;  // titled names of one word, by that word
};

}  // namespace

std::vector<ResolvedName> resolve_names(std::vector<Candidate> candidates, const LanguageTables& tables,
                                        const NamePairs& pairs) {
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
    Resolver resolver(tables, bare_uses, pairs);
    for (Ordered& item : ordered) resolver.add(std::move(item.name));
    return resolver.take_entries();
}

}  // namespace pelmora::extractor
