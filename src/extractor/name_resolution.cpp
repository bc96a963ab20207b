// Resolution looks entries up through indexes instead of comparing every
// candidate with every entry: by exact word (entries of two or more words),
// by lower-cased word prefix and by surname (full names). Index lists hold
// entry numbers in creation order.
#include "extractor/name_resolution.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/utf8_decoding.hpp"
#include "common/words.hpp"
#include "extractor/lower_case.hpp"
#include "extractor/name_titles.hpp"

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

// A name as resolution sees it: its words and, when the first is a title,
// the form that title is compared in ("Doctor" for "Dr.").
struct NameShape {
    std::vector<std::string_view> words;
    std::string_view title;  // empty when the name has none
    bool titled() const { return !title.empty(); }
    std::size_t name_words() const { return words.size() - (titled() ? 1 : 0); }
};

NameShape shape_of(std::string_view name, const LanguageTables& tables) {
    NameShape shape{split_words(name), {}};
    if (shape.words.size() >= 2 && is_name_title(shape.words.front(), tables)) {
        std::string_view title = shape.words.front();
        if (title.ends_with('.')) title.remove_suffix(1);
        shape.title = title_key(title);
    }
    return shape;
}

void merge_scenes(std::vector<std::size_t>& scenes, std::vector<std::size_t> more) {
    std::sort(more.begin(), more.end());
    std::sort(scenes.begin(), scenes.end());
    std::vector<std::size_t> merged;
    merged.reserve(scenes.size() + more.size());
    std::set_union(scenes.begin(), scenes.end(), more.begin(), more.end(), std::back_inserter(merged));
    scenes = std::move(merged);
}

// "Dr. Bull", "Dr Bull" and "Doctor Bull" are one name: the variant with most
// mentions (the first in byte order among equals) stands for all of them.
std::vector<ResolvedName> fold_title_variants(std::vector<Candidate> candidates, const LanguageTables& tables) {
    std::map<std::string, std::vector<Candidate*>> variants;  // ordered: a fixed result
    for (Candidate& candidate : candidates) {
        const NameShape shape = shape_of(candidate.name, tables);
        std::string key(candidate.name);
        if (shape.titled()) key = std::string(shape.title) + candidate.name.substr(shape.words.front().size());
        variants[key].push_back(&candidate);
    }
    std::vector<ResolvedName> folded;
    folded.reserve(variants.size());
    for (auto& [key, group] : variants) {
        std::sort(group.begin(), group.end(), [](const Candidate* left, const Candidate* right) {
            if (left->counts.mentions != right->counts.mentions) return left->counts.mentions > right->counts.mentions;
            return left->name < right->name;
        });
        ResolvedName name{std::move(group.front()->name), {}, std::move(group.front()->scenes), group.front()->counts};
        for (std::size_t index = 1; index < group.size(); ++index) {
            name.counts.add(group[index]->counts);
            merge_scenes(name.scenes, std::move(group[index]->scenes));
            name.aliases.push_back(std::move(group[index]->name));
        }
        folded.push_back(std::move(name));
    }
    return folded;
}

class Resolver {
public:
    explicit Resolver(const LanguageTables& tables) : tables_(tables) {}

    void add(ResolvedName candidate) {
        const NameShape shape = shape_of(candidate.canonical, tables_);
        std::optional<std::size_t> target;
        if (shape.words.size() == 1 && candidate.counts.dialogue > 0) {
            target = speaking_name_target(candidate.canonical);
        } else if (shape.titled() && shape.name_words() == 1 && !is_married_title(shape.title)) {
            target = full_name_target(shape);
        }
        if (!target) target = contained_name_target(shape);
        if (target) {
            join(entries_[*target], std::move(candidate));
        } else {
            create_entry(candidate, shape);
        }
    }

    std::vector<ResolvedName> take_entries() { return std::move(entries_); }

private:
    struct EntryShape {
        std::vector<std::string_view> words;  // views into words_
        std::string_view title;
        std::size_t name_words = 0;
    };

    // The entry of `numbers` with most mentions so far that `qualifies`;
    // the earliest among equals.
    // A saint's name is a church or a town as often as a person: "St. Mary"
    // takes no "Mary".
    template <typename Qualifies>
    std::optional<std::size_t> most_mentioned(const std::vector<std::size_t>& numbers, Qualifies qualifies) const {
        std::optional<std::size_t> best;
        for (std::size_t number : numbers) {
            if (entry_shapes_[number].title == "Saint" || !qualifies(number)) continue;
            const uint32_t mentions = entries_[number].counts.mentions;
            const uint32_t best_mentions = best ? entries_[*best].counts.mentions : 0;
            if (!best || mentions > best_mentions || (mentions == best_mentions && number < *best)) best = number;
        }
        return best;
    }

    // A one-word name that speaks joins an entry holding it as one of two or
    // more words, or an entry with a longer word that begins with it,
    // ignoring case ("Rob" joins "Robert Smith").
    std::optional<std::size_t> speaking_name_target(std::string_view name) const {
        std::vector<std::size_t> numbers;
        if (const auto* entries = find_entries(multi_word_entries_by_word_, name)) numbers = *entries;
        if (const auto* entries = find_entries(entries_by_lower_prefix_, lower_case(name))) {
            numbers.insert(numbers.end(), entries->begin(), entries->end());
        }
        return bare_word_target(numbers, [](std::size_t) { return true; });
    }

    // A bare word means a married woman ("Sparsit" is "Mrs. Sparsit") only
    // when no one else of that name qualifies ("Archer" is rather "Newland
    // Archer" than "Mrs. Archer").
    template <typename Qualifies>
    std::optional<std::size_t> bare_word_target(const std::vector<std::size_t>& numbers, Qualifies qualifies) const {
        auto target = most_mentioned(numbers, [&](std::size_t number) {
            const std::string_view title = entry_shapes_[number].title;
            return qualifies(number) && (title.empty() || !is_married_title(title));
        });
        return target ? target : most_mentioned(numbers, qualifies);
    }

    // "Mr. Holmes" joins the one full name with that surname under the same
    // title ("Mr. Sherlock Holmes"), or, when none has it, the one without a
    // title ("Miss Smith" joins "Harriet Smith"). Several of either kind
    // leave it alone ("Mr. Archer" may be any man of the family) unless one
    // of the same title is far the most mentioned. A title
    // before a given name does the same ("Miss Rose" joins "Rose Maylie").
    std::optional<std::size_t> full_name_target(const NameShape& shape) const {
        if (auto target = unique_full_name(full_names_by_surname_, shape)) return target;
        return unique_full_name(full_names_by_given_name_, shape);
    }

    std::optional<std::size_t> unique_full_name(const EntryIndex& index, const NameShape& shape) const {
        const auto* entries = find_entries(index, shape.words.back());
        if (!entries) return std::nullopt;
        std::vector<std::size_t> same_title;
        std::vector<std::size_t> untitled;
        for (std::size_t number : *entries) {
            const EntryShape& entry = entry_shapes_[number];
            if (entry.title == "Saint") continue;
            if (entry.title == shape.title) same_title.push_back(number);
            if (entry.title.empty()) untitled.push_back(number);
        }
        if (auto dominant = dominant_entry(same_title)) return dominant;
        if (same_title.empty() && untitled.size() == 1) return untitled.front();
        return std::nullopt;
    }

    // The one entry of `numbers`, or one mentioned four times as often as any
    // other ("Master Charley Bates" beside a stray "Master Charles Bates").
    std::optional<std::size_t> dominant_entry(const std::vector<std::size_t>& numbers) const {
        if (numbers.empty()) return std::nullopt;
        std::size_t best = numbers.front();
        uint32_t runner_up = 0;
        for (std::size_t index = 1; index < numbers.size(); ++index) {
            const uint32_t mentions = entries_[numbers[index]].counts.mentions;
            if (mentions > entries_[best].counts.mentions) {
                runner_up = entries_[best].counts.mentions;
                best = numbers[index];
            } else {
                runner_up = std::max(runner_up, mentions);
            }
        }
        if (numbers.size() > 1 && entries_[best].counts.mentions < 4 * runner_up) return std::nullopt;
        return best;
    }

    // An entry with more words that holds the candidate's words as a
    // contiguous run: "Mary Jane" joins "Mary Jane Watson", "Mary Watson" does
    // not. A married woman's name holds her husband's without being his
    // ("Mrs. Newland Archer" is not "Newland Archer"), and a bare surname
    // means her only when no one else of that name is known ("Sparsit" is
    // "Mrs. Sparsit", "Archer" is rather "Newland Archer").
    std::optional<std::size_t> contained_name_target(const NameShape& shape) const {
        const auto* entries = find_entries(multi_word_entries_by_word_, shape.words.front());
        if (!entries) return std::nullopt;
        auto qualifies = [&](std::size_t number) {
            const EntryShape& entry = entry_shapes_[number];
            if (entry.words.size() <= shape.words.size() || !contains_run(entry.words, shape.words)) return false;
            const bool husbands_name = shape.words.size() >= 2 && !shape.titled() && !entry.title.empty() &&
                                       is_married_title(entry.title) && entry.name_words == shape.words.size();
            return !husbands_name;
        };
        if (shape.words.size() == 1) return bare_word_target(*entries, qualifies);
        return most_mentioned(*entries, qualifies);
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
        EntryShape entry{{}, shape.titled() ? intern(shape.title) : std::string_view(), shape.name_words()};
        for (std::string_view word : shape.words) entry.words.push_back(intern(word));
        std::sort(candidate.scenes.begin(), candidate.scenes.end());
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
    std::vector<ResolvedName> entries_;
    std::vector<EntryShape> entry_shapes_;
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
    std::vector<Ordered> ordered;
    for (ResolvedName& name : fold_title_variants(std::move(candidates), tables)) {
        const NameShape shape = shape_of(name.canonical, tables);
        ordered.push_back({shape.name_words(), shape.words.size(), std::move(name)});
    }
    // Most words first, so that every candidate meets the longer names it may
    // fold into, and a titled name meets the full names of as many words
    // without its title ("Countess Olenska" after "Ellen Olenska"); then byte
    // order, which makes the whole order total.
    std::sort(ordered.begin(), ordered.end(), [](const Ordered& left, const Ordered& right) {
        if (left.name_words != right.name_words) return left.name_words > right.name_words;
        if (left.words != right.words) return left.words > right.words;
        return left.name.canonical < right.name.canonical;
    });
    Resolver resolver(tables);
    for (Ordered& item : ordered) resolver.add(std::move(item.name));
    return resolver.take_entries();
}

}  // namespace pelmora::extractor
