// The languages with word lists, and the words of every language.
#include "extractor/language_words.hpp"

#include <array>

namespace pelmora::extractor {
namespace {

// Every language's stop names.
constexpr std::string_view kSharedStopNames[] = {
    // continents
    "Africa", "America", "Antarctica", "Asia", "Australia", "Europe", "Oceania", "Europa",
    "América", "Américas", "África", "Antártida",
    // Greek letters
    "Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota", "Kappa", "Lambda",
    "Mu", "Nu", "Xi", "Omicron", "Pi", "Rho", "Sigma", "Tau", "Upsilon", "Phi", "Chi", "Psi",
    "Omega",
};

// Particles of surnames in the languages that have them. In a manuscript of
// another language they stay part of the name ("Professor de Worms", "van
// der Luyden").
constexpr std::string_view kNameParticles[] = {
    "de", "da", "di", "du", "des", "del", "della", "dos", "das", "la", "le", "van", "von", "der", "den", "ten", "ter",
    "zu",
};

constexpr std::string_view kUncasedSpeechVerbs[] = {
    // Chinese
    "说", "道", "问", "答", "喊", "叫",
    // Japanese
    "言った", "聞いた", "答えた", "叫んだ",
    // Korean
    "말했다", "물었다", "대답했다",
};

}  // namespace

std::span<const LanguageWordLists* const> languages_with_words() {
    static const std::array<const LanguageWordLists*, 7> languages = {
        &english_words(), &spanish_words(),    &french_words(), &german_words(),
        &portuguese_words(), &italian_words(), &russian_words(),
    };
    return languages;
}

const LanguageWordLists* words_of_language(std::string_view code) {
    for (const LanguageWordLists* language : languages_with_words()) {
        if (language->code == code) return language;
    }
    return nullptr;
}

Words shared_stop_names() { return kSharedStopNames; }
Words name_particles() { return kNameParticles; }
Words uncased_speech_verbs() { return kUncasedSpeechVerbs; }

}  // namespace pelmora::extractor
