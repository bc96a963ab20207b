// The resolver that folds the names of one person into one entry, shared
// by the files that make it up: name_resolution.cpp takes the candidates and
// finds the entries each may mean, name_claims.cpp lets the short forms claim
// the full names they shorten and settles the claims.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/utf8_decoding.hpp"
#include "extractor/language_tables.hpp"
#include "extractor/name_pairs.hpp"
#include "extractor/name_resolution.hpp"
#include "extractor/name_sexes.hpp"
#include "extractor/name_shape.hpp"

namespace pelmora::extractor {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

using EntryIndex = std::unordered_map<std::string, std::vector<std::size_t>, StringHash, std::equal_to<>>;

inline const std::vector<std::size_t>* find_entries(const EntryIndex& index, std::string_view key) {
    auto found = index.find(key);
    return found == index.end() ? nullptr : &found->second;
}

inline void add_to_index(EntryIndex& index, std::string_view key, std::size_t entry_number) {
    auto found = index.find(key);
    if (found == index.end()) found = index.emplace(std::string(key), std::vector<std::size_t>{}).first;
    // An entry may repeat a word ("Anna Anna") or a prefix; list it once.
    if (found->second.empty() || found->second.back() != entry_number) found->second.push_back(entry_number);
}

// Byte lengths of the proper prefixes of `word` that end on a character
// boundary.
inline std::vector<std::size_t> proper_prefix_lengths(std::string_view word) {
    std::vector<std::size_t> lengths;
    for (std::size_t length = 1; length < word.size(); ++length) {
        if (is_code_point_boundary(word, length)) lengths.push_back(length);
    }
    return lengths;
}

inline bool contains_run(const std::vector<std::string_view>& words, const std::vector<std::string_view>& run) {
    return std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
}

// A name and the names folded into it.
inline std::vector<std::string_view> names_of(const ResolvedName& name) {
    std::vector<std::string_view> names{name.canonical};
    names.insert(names.end(), name.aliases.begin(), name.aliases.end());
    return names;
}

// Bits of the roles an entry's titles give: married ("Mrs.") or not ("Miss").
inline constexpr unsigned kMarriedRole = 1;
inline constexpr unsigned kUnmarriedRole = 2;

inline unsigned role_bit(const TitleWord* title) {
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

    void add(ResolvedName candidate);

    // Once every name has found its entry: "Mr. Holmes" claims the full name
    // it shortens ("Mr. Sherlock Holmes", "Sherlock Holmes"). A claimed name
    // may tell the sex of a full name ("Miss Rose" that of "Rose Maylie"),
    // so the claims are tried again until none is left; then they are
    // settled. Returns the entries left, in creation order, and then the bare
    // words whose claims were refused.
    std::vector<ResolvedName> take_entries();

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
        std::vector<std::size_t> pet_form_of;  // entries it may be a pet form of, once sexes are known
        std::optional<std::size_t> target;
        ResolvedName name;
    };

    // One claimant of an entry: a bare word (an index into bare_claims_) or
    // a titled entry (an entry number).
    struct Claimant {
        bool bare;
        std::size_t index;
    };

    // The entry whose own names (of two words or more) have most mentions so
    // far among those of `numbers` that `qualify`, the earliest among equals
    // (none when there is none), and the most any other of them has. Bare
    // words joined before do not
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

    // A one-word name that speaks or is called may mean an entry holding it
    // as one of two or more words, or an entry with a longer word that
    // begins with it, ignoring case ("Rob" and "Robert Smith").
    std::vector<std::size_t> speaking_name_entries(std::string_view name, const BareWord& bare) const;

    // The entries whose name differs from a spoken one in the last letter
    // only, where both are long enough for that to be a pet form ("Nance",
    // called in speech, and "Miss Nancy"; "Kate" and "Katy" may be two
    // people). One letter also makes a man's name a woman's ("Giulio",
    // "Giulia"), so the pet form joins only an entry the text shows to be of
    // its own sex.
    std::vector<std::size_t> pet_form_entries(std::string_view name, const BareWord& bare) const;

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

    void index_bare_claims();

    // A bare word does not mean a full name that links it with another
    // word used far more often on its own, in scenes where the bare word is
    // seldom used: "Dallas", the son named in the last chapter, is not
    // "Regina Dallas", the maiden name of a "Regina" named elsewhere. "Bill"
    // and "Sikes" are as often apart, but in the scenes of "Bill Sikes".
    bool used_where_named(std::size_t entry_number, const BareWord& bare) const;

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
    std::optional<std::size_t> bare_word_target(const std::vector<std::size_t>& qualifiers) const;

    // Whether two entries are evidently two people: full names that differ
    // in a name ("Thaddeus Sholto" and "Bartholomew Sholto"), a man and a
    // woman, a married and an unmarried woman, or names the sentences show
    // together. A titled surname alone may be either ("Comrade Gregory",
    // "Mr. Lucian Gregory").
    bool evidently_another(std::size_t one, std::size_t other) const;

    // The full name a titled name shortens: with that surname ("Mr. Holmes",
    // "Mr. Sherlock Holmes"), or else with that given name ("Miss Rose",
    // "Rose Maylie"; a married woman's title takes a surname only); under
    // the same title or none, and of the same sex. Of several, one named
    // four times as often as any other, or none: "Mr. Bounderby" may be
    // "Josiah Bounderby" or "Loo Bounderby" until one of them is far the more
    // named.
    std::optional<std::size_t> full_name_target(std::size_t titled) const;

    // Full names without a title come first: one under the same title that
    // the titled name may shorten is that person's rare formal name ("Mr.
    // William Sikes" beside "Mr. Sikes" and "Bill Sikes"), no rival.
    std::optional<std::size_t> dominant_full_name(const EntryIndex& index, std::size_t titled) const;

    // A full name of unknown sex takes a man's or a woman's title only when
    // it is named four times as often as any other full name of its word
    // without a title, whatever their sex: "Signor Jupe" is not "Cecilia
    // Jupe" beside the more named "Sissy Jupe".
    bool far_the_most_named(const std::vector<std::size_t>& numbers, std::size_t best) const;

    // A full name under the same title that the three-times rule makes
    // another person, named often enough: "Mr. Thomas Gradgrind" beside "Mr.
    // Gradgrind" and "Tom Gradgrind". Two men then carry that title and
    // surname, the full name without a title may be either, and the titled
    // name claims none. A rare one ("Mr. William Sikes" beside "Mr. Sikes"
    // and "Bill Sikes") is no rival.
    bool is_rival_under_same_title(std::size_t titled, std::size_t full_name, std::size_t untitled) const;

    // A name under the same title three times as often as a full name, which
    // is named often enough for it not to be the same person's rare formal
    // name, is another person's: "Mr. Knightley" beside his brother "Mr.
    // John Knightley", but "Miss Morstan" is "Miss Mary Morstan".
    bool is_another_under_same_title(std::size_t titled, std::size_t full_name) const;

    // Whether the titled name may be a short form of the full name: the full
    // name has no title or the same one, is no other person under that
    // title, and neither names a person of the other sex, nor the other of a
    // married and an unmarried woman (a boy and a man). A married woman's
    // title takes a full name without a title only where the text shows that
    // name a woman's ("Mrs. Pontellier" and "Edna Pontellier … she"; "Mrs.
    // Archer" is not her son "Newland Archer"). A rank, a peer's title or a
    // word for kin before the surname shortens only a full name under the
    // same title ("Captain Tilney" is not "Eleanor Tilney", nor surely
    // "Frederick Tilney").
    bool may_shorten(std::size_t titled, std::size_t full_name) const;

    bool same_sex(std::size_t titled, std::size_t full_name) const;

    // "Miss Welland" may be "May Welland" only where no married woman of
    // that name may be her too ("Mrs. Welland", her mother, is named with
    // "May" in the same sentences): of the women the text gives that
    // surname, the title must be the only one the full name may shorten,
    // unless the full name's own titles tell which she is.
    bool another_woman_may_be(std::size_t titled, std::size_t full_name) const;

    // An entry with more words that holds the candidate's words as a
    // contiguous run: "Mary Jane" joins "Mary Jane Watson", "Mary Watson" does
    // not. A married woman's name holds her husband's without being his
    // ("Mrs. Newland Archer" is not "Newland Archer"), and a married woman's
    // title with one word holds her surname, not a given name ("Mrs. Manson"
    // is not "Mrs. Manson Mingott").
    bool holds_run(std::size_t number, const NameShape& shape) const;

    std::optional<std::size_t> contained_name_target(const NameShape& shape) const;

    // The entries a bare word may mean as one of their words: "Smith" and
    // "John Smith".
    std::vector<std::size_t> contained_name_entries(const NameShape& shape, const BareWord& bare) const;

    // Whether the sentences show the bearer of `names` to be another person
    // than the entry's, or than anyone claiming it so far.
    bool show_two_people(const std::vector<std::string_view>& names, uint32_t mentions,
                         std::size_t entry_number) const;

    std::vector<std::string_view> all_names_of(std::size_t entry_number) const { return names_of(entries_[entry_number]); }

    // Each claim joins its entry unless the sentences show the claimant to be
    // another person than the entry's names, or than another claimant of the
    // same entry, which then takes none: the text gives its name to two
    // people. Titled claimants take their own claims with them, so they are
    // settled first.
    std::vector<ResolvedName> settle_claims();

    // For each claimant of the entry, whether its claim is refused. A bare
    // word whose titles or pronouns show the other sex than the entry's is
    // refused too ("Hamidullah … he" is not "Hamidullah Begum … she").
    std::vector<bool> refused_claims(std::size_t number, const std::vector<Claimant>& claimants) const;

    // Whether the claimant holds a name of the entry other than its surname:
    // "Frank" or "Miss Rose", not "Churchill" or "Mr. Churchill".
    bool claims_given_name(const Claimant& claimant, std::size_t entry_number) const;

    // "young Tom" and "Mr. Gradgrind", both claiming "Tom Gradgrind": a son
    // and his father.
    bool younger_and_elder(const Claimant& younger, const Claimant& elder, std::size_t entry_number) const;

    bool of_other_sex(const BareClaim& claim, std::size_t entry_number) const;

    // "Welland" beside "Mr. Welland" and "Miss Welland": a bare word that
    // shows no sex of its own, where the text gives it to men and women,
    // means no one whose sex is known.
    bool of_unknown_sex_among_both(const BareClaim& claim, std::size_t entry_number) const;

    // What a bare word's own pronouns show of its sex, or else the titles it
    // follows ("Miss Louisa").
    unsigned sex_of_bare_word(const BareClaim& claim) const;

    // "young Tom" says that another of the family bears the name: when the
    // text gives the full name's surname, under a title of his sex, to one
    // who does not claim the full name and is named as often ("Mr.
    // Gradgrind", the father, beside "Tom Gradgrind"), the full name may be
    // either's.
    bool younger_of_two(const BareClaim& claim, std::size_t entry_number) const;

    static bool is_marked_younger(const BareClaim& claim) {
        return claim.name.counts.after_younger_word >= kLeastYoungerMarks;
    }

    // An elder of that name claiming the same full name: a titled surname of
    // the younger one's sex, named as often as the full name itself.
    bool is_elder_claimant(const BareClaim& younger, std::size_t titled, std::size_t entry_number) const;

    // The mentions of an entry's own names of two words or more, before any
    // claim.
    uint32_t own_names_mentions(std::size_t entry_number) const { return entries_[entry_number].counts.mentions; }

    // A titled name of the full name's surname, of sex `sex` and of no other
    // role than `role`, that does not claim the full name and is named as
    // often.
    bool has_elder_namesake(std::size_t entry_number, unsigned sex, unsigned role) const;

    // A name of two words or more is a form of the entry's own name.
    void join(std::size_t entry_number, ResolvedName candidate);

    static void join(ResolvedName& entry, ResolvedName candidate);

    // `shape` views into the candidate's name: its words are copied before
    // the candidate moves.
    void create_entry(ResolvedName& candidate, const NameShape& shape);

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

}  // namespace pelmora::extractor
