// The per-scene counts of the extractor: for each name text, its mentions and
// the dialogue attributions among them, and what the places it stands in
// show about it. Keys view into the scene's text, so a tally must not outlive
// the text it was counted from.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace pelmora::extractor {

struct NameCounts {
    // Every occurrence that was counted or that shows where the name stands.
    uint32_t occurrences = 0;
    uint32_t mentions = 0;
    uint32_t dialogue = 0;
    // Of the mentions, those where a capital says something: within a
    // sentence, after a title or a dropped function word, or in an
    // attribution. The rest open a sentence or a quotation, where any word
    // is capitalised.
    uint32_t informative = 0;
    // Every occurrence, counted or not, right after an article or other
    // determiner ("the Coketown", "an American", "keine Zeit").
    uint32_t after_determiner = 0;
    // Every occurrence right after a preposition of place ("in London").
    uint32_t after_place_preposition = 0;
    // Of those, the ones after a preposition that seldom takes a person
    // ("into Smithfield", "across Cheapside"; not "in Oliver's room").
    uint32_t after_strong_place_preposition = 0;
    // Every occurrence with a speech verb right before or after it ("said
    // Sunday", "May exclaimed"): a person speaks.
    uint32_t beside_speech_verb = 0;
    // Every occurrence right after a noun for a person ("my brother Jem",
    // "his wife May").
    uint32_t after_person_noun = 0;
    // Every occurrence right after a word that marks the younger of two of a
    // name ("young Tom", "le jeune Werther").
    uint32_t after_younger_word = 0;
    // For a name holding a weekday or a month, every occurrence that reads
    // as a date or a word ("on Sunday", "Sunday morning", "May 5", "May I").
    uint32_t date_signs = 0;
    // Of the mentions, those that address someone: between a comma and a
    // comma or a sentence's end ("Listen, Jake," "Yes, Thquire.").
    uint32_t vocative = 0;
    // Of the mentions, those the first personal pronoun after them in their
    // sentence shows to be a man's or a woman's ("Bill Sikes turned, and
    // he…").
    uint32_t male_pronouns = 0;
    uint32_t female_pronouns = 0;

    void add(const NameCounts& other) {
        occurrences += other.occurrences;
        mentions += other.mentions;
        dialogue += other.dialogue;
        informative += other.informative;
        after_determiner += other.after_determiner;
        after_place_preposition += other.after_place_preposition;
        after_strong_place_preposition += other.after_strong_place_preposition;
        beside_speech_verb += other.beside_speech_verb;
        after_person_noun += other.after_person_noun;
        after_younger_word += other.after_younger_word;
        date_signs += other.date_signs;
        vocative += other.vocative;
        male_pronouns += other.male_pronouns;
        female_pronouns += other.female_pronouns;
    }
};

using SceneTally = std::unordered_map<std::string_view, NameCounts>;

}  // namespace pelmora::extractor
