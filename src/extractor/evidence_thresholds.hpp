// The thresholds by which the extractor weighs what the text shows about a
// name, in one place, each with the reason for its value. Shares are of a
// name's occurrences or mentions over the whole manuscript; factors compare
// how often two names are used.
#pragma once

#include <cstdint>

namespace pelmora::extractor {

// A share of a whole, reached when part / whole >= numerator / denominator.
struct Share {
    uint64_t numerator;
    uint64_t denominator;
    constexpr bool reached_by(uint64_t part, uint64_t whole) const { return part * denominator >= whole * numerator; }
};

// ---- Whether a name is a person's ------------------------------------------

// A name counted less often has no evidence worth a character.
inline constexpr uint32_t kMinimumMentions = 2;

// Below this share of mentions within a sentence (the rest open sentences or
// quotations, where any word is capitalised), a name is a word ("Stop").
inline constexpr Share kInformativeShare{1, 4};

// A name that follows an article or another determiner this often is a
// noun, a place or a nationality ("an American", "die Zeit"); a person is
// called "the" something now and then, hence at least two such uses.
inline constexpr Share kDeterminerShare{1, 4};
inline constexpr uint32_t kLeastDeterminerUses = 2;

// After a preposition of place or a determiner this often, a name stands
// where things stand ("in Geneva", "at Vevey"); a person is looked "at" or
// goes "to" someone too, hence the share is well short of half.
inline constexpr Share kPlaceOrDeterminerShare{2, 5};

// After a preposition that a person seldom follows ("into Smithfield",
// "along Cheapside") this often, a one-word name is a place.
inline constexpr Share kStrongPlaceShare{1, 4};

// Where a name stands where places and things stand, each sign of a person
// (a line of dialogue, a speech verb, a noun for a person, a call) outweighs
// this many such uses: a town named a hundred times after "in" and "to" is no
// person for a "said" or two beside it, while a character often spoken "to"
// has signs to spare.
inline constexpr uint32_t kThingUsesPerPersonSign = 4;

// In a language that capitalises every noun, the pronouns after a name show
// a person when at least two follow it and this share of its mentions: a
// noun is followed by the hero's "er" now and then, a name far more often...
inline constexpr uint32_t kLeastPronounsForAPerson = 2;
inline constexpr Share kPronounShareForAPerson{1, 3};
// ...and only when it seldom takes an article or another determiner: a noun
// used often takes one now and then ("die Uhr", "seine Arbeit"), a name
// hardly ever.
inline constexpr Share kNounDeterminerShare{1, 10};

// A weekday or a month is a person's name only with at least two signs of
// one, and more of them than of a date; a name used where places and things
// stand needs two as well: one may be a slip ("Good-bye, Coketown.").
inline constexpr uint32_t kLeastSignsOfAPerson = 2;

// A one-word name that the text writes in lower case at least this often,
// and more often than it writes it with a capital where a capital says
// something, is a word ("Father" beside "her father").
inline constexpr uint32_t kLeastLowerCaseUses = 2;

// ---- The sex of a name ---------------------------------------------------------

// The pronouns after a name show its sex when there are at least three and
// this share of them tell one sex. The share is low because a pronoun after
// a name is often another person's: the hero's "he" follows his bride's
// name in the scenes he sees.
inline constexpr uint32_t kLeastPronounsForASex = 3;
inline constexpr Share kPronounShareForASex{3, 5};

// ---- Which names are one person -------------------------------------------

// A full name named this many times as often as any other that a short name
// may shorten is the one the short name means ("Josiah Bounderby" beside
// "Loo Bounderby" only when far the more named).
inline constexpr uint32_t kDominanceFactor = 4;

// A bare word used this many times as often as a full name holding it may
// mean someone else ("Dallas", the son, beside "Regina Dallas")...
inline constexpr uint32_t kRareFullNameFactor = 4;
// ...unless this share of its mentions falls in the full name's scenes
// ("Bill" and "Sikes" apart, but where "Bill Sikes" is).
inline constexpr Share kSharedScenesShare{1, 10};

// A name under a title used this many times as often as a full name under the
// same title is another person ("Mr. Knightley" beside his brother "Mr. John
// Knightley").
inline constexpr uint32_t kSameTitleFactor = 3;
// Such a full name is a rival for the titled name when it is named at least
// this share of the titled name's mentions, and of the untitled full name's
// ("Mr. Thomas Gradgrind" beside "Mr. Gradgrind" and "Tom Gradgrind"); a rare
// one ("Mr. William Sikes") is the same man's formal name.
inline constexpr Share kRivalShareOfTitled{1, 10};
inline constexpr Share kRivalShareOfUntitled{1, 2};

// A name heard in speech that differs from another in its last letter only
// is a pet form of it from this many letters on ("Nance" for "Nancy"); in
// shorter names one letter makes another name ("Jon", "Joe"; "Kate", "Kath").
inline constexpr std::size_t kLeastLettersOfAPetForm = 5;

// A name called "young" or "little" this often is the younger of two who
// bear it; once may be no more than a description ("little Oliver" aside).
inline constexpr uint32_t kLeastYoungerMarks = 2;

// Two names are two people's when the sentences show them together at
// least twice and for this share of the rarer name's mentions: people who
// meet are named together again and again, while one person is named twice
// in a sentence only now and then ("Mr. Bounderby, Josiah Bounderby of
// Coketown").
inline constexpr uint32_t kLeastSentencesOfTwoPeople = 2;
inline constexpr Share kTwoPeopleShare{1, 20};

}  // namespace pelmora::extractor
