// A merge cannot be undone in the review while a split can, so a short form
// (a bare word, a titled surname or given name) only claims the entry it
// would join, and the claims are settled once every name has made its own:
// a claim the sentences show to be another person's than the entry's names
// is refused, and an entry two of whose claimants are two people takes none
// of them, unless a given name tells whose it is ("Tom", the son, and "Mr.
// Gradgrind", the father, both claiming "Tom Gradgrind"; "Frank" and his
// uncle "Mr. Churchill" claiming "Frank Churchill").
#include "extractor/evidence_thresholds.hpp"
#include "extractor/name_resolver.hpp"
#include "extractor/title_variants.hpp"

namespace pelmora::extractor {

// Settles the claims in rounds over state the resolver holds and returns the entries and bare
// words that are left. Bare words pick provisional targets, the sexes and title roles are worked
// out with their help, one-word titled names claim full names, and the bare words then claim again
// before anything is joined. The order matters, because the tests further down read sexes_,
// roles_, own_mentions_ and titled_target_, which are filled or updated on the way. Those tests
// are const and only answer questions, while the settling moves names out of entries_ and
// bare_claims_, so the sequence can run only once for a resolver.
std::vector<ResolvedName> Resolver::take_entries() {
    // The bare words first go to the entry their names alone show most
    // likely, so that their pronouns tell the sexes of the entries they
    // mean and the sentences show whom they are not.
    for (BareClaim& claim : bare_claims_) {
        // An entry with a married title is passed over while any other qualifies: between one with
        // 40 mentions and a plain one with 5, the word goes to the plain one.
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
            // The condition reads entries_ and not this copy, so several bare words can add their
            // pronouns to one entry and their order makes no difference.
            pronoun_counts[*claim.target].add(claim.name.counts);
        }
    }
    sexes_ = name_sexes(entries_, pronoun_counts, tables_);
    roles_.assign(entries_.size(), 0);
    for (std::size_t number = 0; number < entries_.size(); ++number) {
        for (std::string_view name : names_of(entries_[number])) {
            // An entry with several names gathers the role of each title, so one entry can carry
            // more than one role bit.
            roles_[number] |= role_bit(shape_of(name, tables_).title_word);
        }
    }
    titled_target_.assign(entries_.size(), std::nullopt);
    // A claim changes the counts, sexes and roles that other claims are judged by, so the passes
    // repeat until one of them adds nothing. An entry is given a target at most once, which bounds
    // the number of passes.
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
            // The full name takes on the weight, sex and roles of the titled one at once. If a
            // title of the unmarried role claims it first, a later title of the married role finds
            // both bits together in may_shorten and is turned away.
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
        // Two qualifiers can come to mean the same full name once titled names are replaced by
        // their targets, so duplicates are dropped; otherwise an entry could compete with itself
        // in the choice.
        std::vector<std::size_t> qualifiers;
        for (std::size_t number : claim.qualifiers) {
            const std::size_t meant = titled_target_[number] ? *titled_target_[number] : number;
            if (std::find(qualifiers.begin(), qualifiers.end(), meant) == qualifiers.end() &&
                !of_other_sex(claim, meant) && !of_unknown_sex_among_both(claim, meant)) {
                qualifiers.push_back(meant);
            }
        }
        const unsigned sex = sex_of_bare_word(claim);
        for (std::size_t number : claim.pet_form_of) {
            const std::size_t meant = titled_target_[number] ? *titled_target_[number] : number;
            // A pet form is weaker evidence than the word itself, so it counts only when the word
            // has one definite sex and the entry has exactly the same; an entry of unknown sex is
            // not added.
            if (sex != 0 && sex != kBothSexes && sexes_.of_entries[meant] == sex &&
                std::find(qualifiers.begin(), qualifiers.end(), meant) == qualifiers.end()) {
                qualifiers.push_back(meant);
            }
        }
        claim.target = bare_word_target(qualifiers);
    }
    // The targets have changed since the first indexing, and settle_claims collects its bare
    // claimants through this index.
    index_bare_claims();
    return settle_claims();
}

// The word after the title is tried as a surname first and as a given name only when that finds
// nothing. A married title never goes on to the given names.
std::optional<std::size_t> Resolver::full_name_target(std::size_t titled) const {
    if (auto target = dominant_full_name(full_names_by_surname_, titled)) return target;
    if (entry_shapes_[titled].has_role(TitleRole::kMarried)) return std::nullopt;
    return dominant_full_name(full_names_by_given_name_, titled);
}

std::optional<std::size_t> Resolver::dominant_full_name(const EntryIndex& index, std::size_t titled) const {
    const EntryShape& shape = entry_shapes_[titled];
    const auto* entries = find_entries(index, shape.words.back());
    if (!entries) return std::nullopt;
    // Untitled full names are preferred as a group: a titled one is considered only when no
    // untitled one may be meant, however often it is mentioned.
    auto found = most_mentioned(*entries, [&](std::size_t number) {
        return entry_shapes_[number].title.empty() && may_shorten(titled, number);
    });
    if (!found.first) {
        found = most_mentioned(*entries, [&](std::size_t number) { return may_shorten(titled, number); });
    }
    const auto [best, runner_up] = found;
    // The best must outweigh the next by the factor, or the name is too ambiguous to claim. A
    // runner-up count of 0 makes the product 0, so the test then passes.
    if (!best || own_mentions_[*best] < kDominanceFactor * runner_up) return std::nullopt;
    if (entry_shapes_[*best].title.empty() &&
        std::any_of(entries->begin(), entries->end(),
                    [&](std::size_t number) { return is_rival_under_same_title(titled, number, *best); })) {
        return std::nullopt;
    }
    // The titled name's sex cannot be checked against a full name whose own sex is unknown, so
    // that full name must stand far above every other untitled one.
    if (sexes_.of_entries[*best] == 0 && sexes_.of_entries[titled] != 0 && !far_the_most_named(*entries, *best)) {
        return std::nullopt;
    }
    if (another_woman_may_be(titled, *best)) return std::nullopt;
    return best;
}

// Titled entries are left out of the comparison, and the best is not compared with itself; with no
// other untitled entry the answer is true.
bool Resolver::far_the_most_named(const std::vector<std::size_t>& numbers, std::size_t best) const {
    return std::all_of(numbers.begin(), numbers.end(), [&](std::size_t number) {
        return number == best || !entry_shapes_[number].title.empty() ||
               own_mentions_[best] >= kDominanceFactor * own_mentions_[number];
    });
}

// A full name under the same title that seems to be somebody else, and is mentioned often enough
// beside the untitled candidate, leaves open which of the two the titled name means.
bool Resolver::is_rival_under_same_title(std::size_t titled, std::size_t full_name, std::size_t untitled) const {
    if (full_name == titled || entry_shapes_[full_name].title != entry_shapes_[titled].title) return false;
    return is_another_under_same_title(titled, full_name) &&
           kRivalShareOfUntitled.reached_by(own_mentions_[full_name], own_mentions_[untitled]);
}

// Both conditions are needed: the titled form is used far more often than the full name, so it
// hardly shortens it, yet the full name is frequent enough to count as a person and not a stray
// mention.
bool Resolver::is_another_under_same_title(std::size_t titled, std::size_t full_name) const {
    const uint32_t titled_mentions = own_mentions_[titled];
    const uint32_t full_mentions = own_mentions_[full_name];
    return titled_mentions > kSameTitleFactor * full_mentions &&
           kRivalShareOfTitled.reached_by(full_mentions, titled_mentions);
}

bool Resolver::may_shorten(std::size_t titled, std::size_t full_name) const {
    const EntryShape& shape = entry_shapes_[titled];
    const EntryShape& entry = entry_shapes_[full_name];
    if (entry.has_role(TitleRole::kSaint)) return false;
    // A married title needs an untitled full name known to be female; unknown and mixed sex are
    // both refused here.
    if (entry.title.empty() && shape.has_role(TitleRole::kMarried) &&
        sexes_.of_entries[full_name] != kFemaleSex) {
        return false;
    }
    if (!entry.title.empty()) {
        // Two different titles never go together, even when the names after them agree.
        if (entry.title != shape.title) return false;
        if (is_another_under_same_title(titled, full_name)) return false;
    } else if (shape.has_role(TitleRole::kStanding) && shape.words.back() == entry.words.back()) {
        // "General Tilney" or "Aunt Otway" is one of the family, and which
        // one the text does not say: the entry stays its own to be merged
        // in the review if it is the same person.
        return false;
    }
    // The roles include those taken over from earlier claims, so a conflict shows even when
    // neither name's own title reveals it.
    const unsigned roles = roles_[titled] | roles_[full_name];
    if ((roles & kMarriedRole) && (roles & kUnmarriedRole)) return false;
    return same_sex(titled, full_name);
}

bool Resolver::same_sex(std::size_t titled, std::size_t full_name) const {
    const auto word = sexes_.of_words.find(std::string(entry_shapes_[titled].words.back()));
    return may_be_of_sex(sexes_.of_entries[titled], sexes_.of_entries[full_name],
                         word == sexes_.of_words.end() ? 0 : word->second);
}

// Guards an untitled full name that has no role yet. If two women share the word under titles of
// different roles, say one married and one unmarried, either could be meant, so neither claims it
// until the sentences show the other woman to be a different person from the full name.
bool Resolver::another_woman_may_be(std::size_t titled, std::size_t full_name) const {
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

std::vector<ResolvedName> Resolver::settle_claims() {
    // Bare claimants are listed before titled ones, and titled ones in the order they made their
    // claims; the joins follow the same order.
    std::vector<std::vector<Claimant>> claimants(entries_.size());
    for (std::size_t number = 0; number < entries_.size(); ++number) {
        for (std::size_t index : bare_claims_of_[number]) claimants[number].push_back({true, index});
    }
    for (std::size_t number : titled_claim_order_) claimants[*titled_target_[number]].push_back({false, number});
    std::vector<bool> refused_bare(bare_claims_.size(), false);
    std::vector<bool> joined(entries_.size(), false);
    // Entries that themselves claim another are settled first, so that the bare words they win
    // travel with them. In the other order those words would be joined to an entry already moved
    // away.
    for (const bool claimant_entries : {true, false}) {
        for (std::size_t number = 0; number < entries_.size(); ++number) {
            if (claimants[number].empty() || titled_target_[number].has_value() != claimant_entries) continue;
            // The verdicts for all claimants are reached before the first join, since joining
            // alters the entry and empties the names that are compared.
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
                    // The entry has been moved from, and this flag keeps it out of the second
                    // choice and the result below.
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
            // A joined entry is skipped and not replaced by the one it went into.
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
        // Clearing the flag is what keeps the moved-from name out of the result, where a bare word
        // counts as left if it is refused or has no target.
        refused_bare[index] = false;
    }
    std::vector<ResolvedName> left;
    for (std::size_t number = 0; number < entries_.size(); ++number) {
        if (!joined[number]) left.push_back(std::move(entries_[number]));
    }
    for (std::size_t index = 0; index < bare_claims_.size(); ++index) {
        if (bare_claims_[index].target && !refused_bare[index]) continue;
        // These names reach the result without passing through a join, so their scenes are put in
        // order here.
        std::sort(bare_claims_[index].name.scenes.begin(), bare_claims_[index].name.scenes.end());
        left.push_back(std::move(bare_claims_[index].name));
    }
    return left;
}

std::vector<bool> Resolver::refused_claims(std::size_t number, const std::vector<Claimant>& claimants) const {
    // Names and mentions run parallel to claimants, and the same index addresses all three and the
    // returned flags.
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
        // Each claimant is first held against the entry alone; the checks for sex and for a
        // younger namesake apply to bare words only.
        refused[index] = pairs_.show_two_people(names[index], mentions[index], own, own_mentions) ||
                         (claimants[index].bare && (of_other_sex(bare_claims_[claimants[index].index], number) ||
                                                    younger_of_two(bare_claims_[claimants[index].index], number)));
    }
    for (std::size_t first = 0; first < claimants.size(); ++first) {
        for (std::size_t second = first + 1; second < claimants.size(); ++second) {
            if (refused[first] || refused[second]) continue;
            // Tried both ways round because the test is not symmetric. A younger and an elder
            // claimant together cost every claimant its claim, including those not in the pair.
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
            // With "Frank" first and "Mr. Churchill" second, first_given is true and second_given
            // false, so the second is refused and "Frank" keeps "Frank Churchill".
            refused[first_given ? second : first] = true;
        }
    }
    return refused;
}

// Anything other than the entry's last word counts as a given name: for "Frank Churchill",
// "Churchill" gives false and "Frank" true.
bool Resolver::claims_given_name(const Claimant& claimant, std::size_t entry_number) const {
    const std::string_view surname = entry_shapes_[entry_number].words.back();
    if (claimant.bare) return bare_claims_[claimant.index].name.canonical != surname;
    return entry_shapes_[claimant.index].words.back() != surname;
}

bool Resolver::younger_and_elder(const Claimant& younger, const Claimant& elder, std::size_t entry_number) const {
    return younger.bare && !elder.bare && is_marked_younger(bare_claims_[younger.index]) &&
           is_elder_claimant(bare_claims_[younger.index], elder.index, entry_number);
}

bool Resolver::of_other_sex(const BareClaim& claim, std::size_t entry_number) const {
    const unsigned entry_sex = sexes_.of_entries[entry_number];
    // An entry of unknown or mixed sex contradicts nobody. Otherwise the sexes are compared as
    // bits, and only a word that shares no bit with the entry is of the other sex.
    if (entry_sex == 0 || entry_sex == kBothSexes) return false;
    const unsigned sex = sex_of_bare_word(claim);
    return sex != 0 && (sex & entry_sex) == 0;
}

// Holds a word back when its own pronouns say nothing and the text uses it for both sexes, while
// the entry's sex is known: joining it would be a guess.
bool Resolver::of_unknown_sex_among_both(const BareClaim& claim, std::size_t entry_number) const {
    if (sex_of_pronouns(claim.name.counts) != 0 || sexes_.of_entries[entry_number] == 0) return false;
    const auto word = sexes_.of_words.find(claim.name.canonical);
    return word != sexes_.of_words.end() && word->second == kBothSexes;
}

unsigned Resolver::sex_of_bare_word(const BareClaim& claim) const {
    // The claim's own pronouns outrank what is known of the word in general; 0 means that neither
    // tells.
    if (const unsigned sex = sex_of_pronouns(claim.name.counts)) return sex;
    const auto word = sexes_.of_words.find(claim.name.canonical);
    return word == sexes_.of_words.end() ? 0 : word->second;
}

bool Resolver::younger_of_two(const BareClaim& claim, std::size_t entry_number) const {
    // The role 0 lets an elder of any title role count.
    return is_marked_younger(claim) && has_elder_namesake(entry_number, sex_of_bare_word(claim), 0);
}

// The elder must share the younger's known sex and the entry's surname, and be named at least as
// often as the entry by its own names.
bool Resolver::is_elder_claimant(const BareClaim& younger, std::size_t titled, std::size_t entry_number) const {
    const unsigned sex = sex_of_bare_word(younger);
    return sex != 0 && sexes_.of_entries[titled] == sex &&
           entry_shapes_[titled].words.back() == entry_shapes_[entry_number].words.back() &&
           own_names_mentions(titled) >= own_names_mentions(entry_number);
}

bool Resolver::has_elder_namesake(std::size_t entry_number, unsigned sex, unsigned role) const {
    if (sex == 0 || sex == kBothSexes) return false;
    const auto* namesakes = find_entries(titled_by_word_, entry_shapes_[entry_number].words.back());
    if (!namesakes) return false;
    return std::any_of(namesakes->begin(), namesakes->end(), [&](std::size_t other) {
        // A role of 0 on either side matches anything. A namesake that claims this very entry is
        // no second person and is left out, while one without a target still counts, since an
        // empty optional differs from every number.
        return sexes_.of_entries[other] == sex && (role == 0 || roles_[other] == 0 || roles_[other] == role) &&
               titled_target_[other] != entry_number &&
               own_names_mentions(other) >= own_names_mentions(entry_number);
    });
}

}  // namespace pelmora::extractor
