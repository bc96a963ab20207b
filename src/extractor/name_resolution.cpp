// Resolution looks entries up through indexes instead of comparing every
// candidate with every entry: by exact word (entries of two or more words),
// by lower-cased word prefix, by surname and given name (full names) and by
// the word after a title (titled names of one word). Index lists hold entry
// numbers in creation order.
#include "extractor/name_resolution.hpp"

#include <algorithm>
#include <iterator>

#include "common/words.hpp"
#include "extractor/evidence_thresholds.hpp"
#include "extractor/lower_case.hpp"
#include "extractor/name_resolver.hpp"
#include "extractor/title_variants.hpp"

namespace pelmora::extractor {

// Routes one candidate by its word count. A single word never joins at once: it becomes an entry
// if nothing qualifies, otherwise a stored claim. A longer name joins the entry that holds it or
// opens its own. `shape` views into `candidate.canonical`, so it must not be read once the
// candidate has been moved.
void Resolver::add(ResolvedName candidate) {
    const NameShape shape = shape_of(candidate.canonical, tables_);
    std::optional<std::size_t> target;
    const auto uses = bare_uses_.find(candidate.canonical);
    const BareWord bare{candidate.counts.mentions, uses == bare_uses_.end() ? nullptr : &uses->second};
    if (shape.words.size() == 1) {
        // A bare word may be anyone of that name: it claims the entry it
        // means once the titled names have claimed theirs. A name someone
        // speaks under or is called by may be a short form of a longer one
        // ("Rob", called in speech, is "Robert Smith"), or a pet form of it.
        const bool spoken = candidate.counts.dialogue > 0 || candidate.counts.vocative > 0;
        // A spoken word is looked up both as a whole word and as the beginning of a longer one; a
        // word met only in narration has to match a whole word.
        std::vector<std::size_t> qualifiers = spoken ? speaking_name_entries(candidate.canonical, bare)
                                                  : contained_name_entries(shape, bare);
        std::vector<std::size_t> pet_forms_of = spoken ? pet_form_entries(candidate.canonical, bare)
                                                       : std::vector<std::size_t>{};
        if (qualifiers.empty() && pet_forms_of.empty()) {
            create_entry(candidate, shape);
        } else {
            // The entries are stored as numbers, which stay valid while entries_ grows. The target
            // stays empty here, because names added later can still change which entry has most
            // mentions.
            bare_claims_.push_back({std::move(qualifiers), std::move(pet_forms_of), std::nullopt, std::move(candidate)});
        }
        return;
    }
    target = contained_name_target(shape);
    // A name that the longer one holds still gets its own entry when the sentences show the two
    // side by side.
    if (target && !show_two_people(names_of(candidate), candidate.counts.mentions, *target)) {
        join(*target, std::move(candidate));
    } else {
        create_entry(candidate, shape);
    }
}

// Exact matches and prefix matches come from separate indexes, since only proper prefixes are
// indexed: "Rob" finds "Rob Smith" in the first and "Robert Smith" in the second. An entry found
// in both is dropped by bare_word_entries, so the joined list may repeat numbers.
std::vector<std::size_t> Resolver::speaking_name_entries(std::string_view name, const BareWord& bare) const {
    std::vector<std::size_t> numbers;
    if (const auto* entries = find_entries(multi_word_entries_by_word_, name)) numbers = *entries;
    if (const auto* entries = find_entries(entries_by_lower_prefix_, lower_case(name))) {
        numbers.insert(numbers.end(), entries->begin(), entries->end());
    }
    return bare_word_entries(numbers, bare, [](std::size_t) { return true; });
}

// Cuts the last letter off and looks the rest up as a prefix: "Nance" gives the stem "nanc", which
// leads to "nancy", also five letters long but different. "Nancys" has the same stem but six
// letters and is passed over.
std::vector<std::size_t> Resolver::pet_form_entries(std::string_view name, const BareWord& bare) const {
    const std::string lowered = lower_case(name);
    const std::size_t letters = code_point_count(lowered);
    if (letters < kLeastLettersOfAPetForm) return {};
    // The cut falls on a character boundary, so a last letter of several bytes is removed whole.
    // The stem views into `lowered`, which must outlive it.
    const std::string_view stem(lowered.data(), code_point_boundary_at_or_before(lowered, lowered.size() - 1));
    const auto* entries = find_entries(entries_by_lower_prefix_, stem);
    if (!entries) return {};
    return bare_word_entries(*entries, bare, [&](std::size_t number) {
        const auto& words = entry_shapes_[number].words;
        // Counting back from the end leaves the title out, so a title that resembles the word
        // can't make the entry qualify.
        return std::any_of(words.end() - entry_shapes_[number].name_words, words.end(), [&](std::string_view word) {
            const std::string other = lower_case(word);
            return other != lowered && other.starts_with(stem) && code_point_count(other) == letters;
        });
    });
}

// Rebuilds the lists from nothing, so it has to run again after entries are added or targets
// change. Claims without a target are in no list.
void Resolver::index_bare_claims() {
    bare_claims_of_.assign(entries_.size(), {});
    for (std::size_t index = 0; index < bare_claims_.size(); ++index) {
        if (bare_claims_[index].target) bare_claims_of_[*bare_claims_[index].target].push_back(index);
    }
}

bool Resolver::used_where_named(std::size_t entry_number, const BareWord& bare) const {
    const uint32_t rare = kRareFullNameFactor * own_mentions_[entry_number];
    // Without scene data there is nothing to hold against the match, and a full name that is not
    // rare beside the bare word needs no further proof.
    if (!bare.uses || rare >= bare.mentions) return true;
    const EntryShape& shape = entry_shapes_[entry_number];
    const bool linked_word_used_apart =
        std::any_of(shape.words.end() - shape.name_words, shape.words.end(), [&](std::string_view word) {
            // Comparing addresses skips the bare word itself, whose uses live in the same map;
            // otherwise its own mentions could count as those of the linked word.
            const auto uses = bare_uses_.find(word);
            return uses != bare_uses_.end() && &uses->second != bare.uses && mentions_of(uses->second) > rare;
        });
    if (!linked_word_used_apart) return true;
    const std::vector<std::size_t>& scenes = entries_[entry_number].scenes;
    // Adds up the bare word's mentions in the scenes the entry shares. If it has 1, 3 and 4
    // mentions in scenes 2, 5 and 9, and the entry appears in 5 and 9, then 7 of 8 are shared. The
    // search needs the entry's scenes in ascending order.
    uint64_t shared = 0;
    for (std::size_t index = 0; index < bare.uses->scenes.size(); ++index) {
        if (std::binary_search(scenes.begin(), scenes.end(), bare.uses->scenes[index])) {
            shared += bare.uses->mentions[index];
        }
    }
    return kSharedScenesShare.reached_by(shared, bare.mentions);
}

// Picks a favourite among entries without a married title, falling back to all of them. The rivals
// are then taken from the full list, so a married woman can still block the favourite. The result
// is empty when nothing qualifies.
std::optional<std::size_t> Resolver::bare_word_target(const std::vector<std::size_t>& qualifiers) const {
    auto unmarried = [&](std::size_t number) { return !entry_shapes_[number].has_role(TitleRole::kMarried); };
    auto best = most_mentioned(qualifiers, unmarried).first;
    if (!best) best = most_mentioned(qualifiers, [](std::size_t) { return true; }).first;
    if (!best) return std::nullopt;
    for (std::size_t number : qualifiers) {
        // A rival counts only if it is evidently someone else. The comparison is strict, so a
        // favourite named exactly kDominanceFactor times as often still wins.
        if (number != *best && evidently_another(number, *best) &&
            own_mentions_[*best] < kDominanceFactor * own_mentions_[number]) {
            return std::nullopt;
        }
    }
    return best;
}

bool Resolver::evidently_another(std::size_t one, std::size_t other) const {
    const EntryShape& first = entry_shapes_[one];
    const EntryShape& second = entry_shapes_[other];
    // Only full names are compared here, without their titles. Names of different length count as
    // different: "Mary Jane Watson" is not "Mary Watson".
    if (first.name_words >= 2 && second.name_words >= 2 &&
        !std::equal(first.words.end() - first.name_words, first.words.end(), second.words.end() - second.name_words,
                    second.words.end())) {
        return true;
    }
    // The sexes are empty until every name has found its entry; roles_ must be filled by the time
    // they are, since it is indexed without a check of its own.
    if (!sexes_.of_entries.empty()) {
        const unsigned sexes = sexes_.of_entries[one] | sexes_.of_entries[other];
        // Zero means an unknown sex and proves nothing, so both entries must have a known one
        // before they can conflict.
        if (sexes_.of_entries[one] != 0 && sexes_.of_entries[other] != 0 && sexes == kBothSexes) return true;
        const unsigned roles = roles_[one] | roles_[other];
        if ((roles & kMarriedRole) && (roles & kUnmarriedRole)) return true;
    }
    return pairs_.show_two_people(all_names_of(one), entries_[one].counts.mentions, all_names_of(other),
                                  entries_[other].counts.mentions);
}

// The entry must have strictly more words, so a name never holds one of equal length.
bool Resolver::holds_run(std::size_t number, const NameShape& shape) const {
    const EntryShape& entry = entry_shapes_[number];
    if (entry.words.size() <= shape.words.size() || !contains_run(entry.words, shape.words)) return false;
    // Equal name counts mean that the title is all the wife's name adds: "Mrs. Newland Archer" and
    // "Newland Archer" both have two.
    const bool husbands_name = shape.words.size() >= 2 && !shape.titled() && entry.has_role(TitleRole::kMarried) &&
                               entry.name_words == shape.words.size();
    // The last word is taken as the surname, so "Mrs. Manson" fails against "Mrs. Manson Mingott",
    // while "Mrs. Mingott" would pass this test.
    const bool her_given_name = shape.title_word && shape.title_word->role == TitleRole::kMarried &&
                                entry.words.back() != shape.words.back();
    return !husbands_name && !her_given_name;
}

std::optional<std::size_t> Resolver::contained_name_target(const NameShape& shape) const {
    // An entry that holds the whole run also holds its first word, so one lookup finds every
    // possible entry. The shape must have at least one word.
    const auto* entries = find_entries(multi_word_entries_by_word_, shape.words.front());
    if (!entries) return std::nullopt;
    return most_mentioned(*entries, [&](std::size_t number) { return holds_run(number, shape); }).first;
}

std::vector<std::size_t> Resolver::contained_name_entries(const NameShape& shape, const BareWord& bare) const {
    const auto* entries = find_entries(multi_word_entries_by_word_, shape.words.front());
    if (!entries) return {};
    return bare_word_entries(*entries, bare, [&](std::size_t number) { return holds_run(number, shape); });
}

bool Resolver::show_two_people(const std::vector<std::string_view>& names, uint32_t mentions,
                               std::size_t entry_number) const {
    if (pairs_.show_two_people(names, mentions, all_names_of(entry_number), entries_[entry_number].counts.mentions)) {
        return true;
    }
    // Before index_bare_claims has run the list is empty, and only the entry's own names are
    // compared. The check also covers entries created after the last indexing.
    if (entry_number >= bare_claims_of_.size()) return false;
    return std::any_of(bare_claims_of_[entry_number].begin(), bare_claims_of_[entry_number].end(),
                       [&](std::size_t index) {
                           const ResolvedName& claimant = bare_claims_[index].name;
                           return pairs_.show_two_people(names, mentions, names_of(claimant),
                                                         claimant.counts.mentions);
                       });
}

void Resolver::join(std::size_t entry_number, ResolvedName candidate) {
    // Must come before the move, which takes the canonical name away. A bare word raises the
    // entry's total mentions but not own_mentions_, so it can't tip later choices between entries.
    if (split_words(candidate.canonical).size() >= 2) own_mentions_[entry_number] += candidate.counts.mentions;
    join(entries_[entry_number], std::move(candidate));
}

void Resolver::join(ResolvedName& entry, ResolvedName candidate) {
    entry.counts.add(candidate.counts);
    // Keep the scenes in input order, so that the character's first and
    // last scenes are where it really first and last appears.
    merge_scenes(entry.scenes, std::move(candidate.scenes));
    // The entry keeps its canonical name; the newcomer's name and then its aliases go to the end
    // of the list.
    entry.aliases.push_back(std::move(candidate.canonical));
    for (std::string& alias : candidate.aliases) entry.aliases.push_back(std::move(alias));
}

// Appends to own_mentions_, entries_ and entry_shapes_ together: one entry number indexes all
// three, so they must grow in step.
void Resolver::create_entry(ResolvedName& candidate, const NameShape& shape) {
    const std::size_t entry_number = entries_.size();
    EntryShape entry{{}, shape.titled() ? intern(shape.title) : std::string_view(), shape.name_words(),
                     shape.title_word};
    // The words are copied into words_ before the candidate moves, because `shape` still views
    // into its name.
    for (std::string_view word : shape.words) entry.words.push_back(intern(word));
    // Scenes arrive in the order they were first counted; used_where_named searches them by halves
    // and relies on this sort.
    std::sort(candidate.scenes.begin(), candidate.scenes.end());
    own_mentions_.push_back(candidate.counts.mentions);
    entries_.push_back(std::move(candidate));
    for (std::string_view word : entry.words) {
        if (entry.words.size() >= 2) add_to_index(multi_word_entries_by_word_, word, entry_number);
        const std::string lowered = lower_case(word);
        // One-word entries are indexed by prefix too, but not in the index of whole words.
        for (std::size_t length : proper_prefix_lengths(lowered)) {
            add_to_index(entries_by_lower_prefix_, std::string_view(lowered).substr(0, length), entry_number);
        }
    }
    // The given name is the first word after any title. A titled name with a single name word goes
    // into its own index instead, and a bare word into neither.
    if (entry.name_words >= 2) {
        add_to_index(full_names_by_surname_, entry.words.back(), entry_number);
        add_to_index(full_names_by_given_name_, entry.words[entry.words.size() - entry.name_words], entry_number);
    } else if (entry.title_word) {
        add_to_index(titled_by_word_, entry.words.back(), entry_number);
    }
    entry_shapes_.push_back(std::move(entry));
}

std::vector<ResolvedName> resolve_names(std::vector<Candidate> candidates, const LanguageTables& tables,
                                        const NamePairs& pairs) {
    struct Ordered {
        std::size_t name_words;
        std::size_t words;
        ResolvedName name;
    };
    BareUses bare_uses;
    // The scenes are copied before fold_title_variants takes the candidates. The map is declared
    // ahead of the resolver, which keeps a reference to it and pointers into it.
    for (const Candidate& candidate : candidates) {
        if (candidate.name.find_first_of(" \t") != std::string::npos) continue;
        bare_uses.emplace(candidate.name, SceneUses{candidate.scenes, candidate.scene_mentions});
    }
    std::vector<Ordered> ordered;
    for (ResolvedName& name : fold_title_variants(std::move(candidates), tables)) {
        const NameShape shape = shape_of(name.canonical, tables);
        // The counts are read from the shape before the name it views into is moved.
        ordered.push_back({shape.name_words(), shape.words.size(), std::move(name)});
    }
    // Most words (not counting a title) first, so that every candidate meets
    // the longer names it may fold into; then byte order, which makes the
    // whole order total.
    std::sort(ordered.begin(), ordered.end(), [](const Ordered& left, const Ordered& right) {
        // "Mr. Sherlock Holmes" (two name words, three in all) comes before "Sherlock Holmes" (two
        // and two), then "Mr. Holmes" (one and two), then "Holmes" (one and one).
        if (left.name_words != right.name_words) return left.name_words > right.name_words;
        if (left.words != right.words) return left.words > right.words;
        return left.name.canonical < right.name.canonical;
    });
    Resolver resolver(tables, bare_uses, pairs);
    for (Ordered& item : ordered) resolver.add(std::move(item.name));
    // The stored claims of bare words are settled only here, so this call must follow the last
    // add.
    return resolver.take_entries();
}

}  // namespace pelmora::extractor
