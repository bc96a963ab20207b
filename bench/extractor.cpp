// Times the character extractor on generated manuscripts: an English novel of
// 150,000 words and a German-style text in which every noun is capitalised
// (far more capitalised words, hence far more names to count and resolve).
// Each text is also run at double length to check that the cost grows about
// linearly. Usage: bench_extractor [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "extractor/extract.hpp"

namespace {

using pelmora::extractor::SceneInput;

constexpr std::size_t kNovelWords = 150'000;
// With this size the single text comes to 60 scenes and the doubled one to 120. A sentence can
// overrun a scene by at most 16 words, too little to change either number.
constexpr std::size_t kWordsPerScene = 2'500;

// The source of all choices in the texts. generate makes a new one with the same seed each time,
// so the doubled text begins with the same sentences as the single one. The order of the picks
// inside one string concatenation is up to the compiler, so the text is stable for one build but
// may differ between compilers.
struct Generator {
    std::mt19937 random{20240611};
    // Returns an index from 0 to count - 1; count must not be zero.
    std::size_t pick(std::size_t count) { return random() % count; }
    // Takes the table's length from its type, so entries can be added to a table without touching
    // the calls.
    template <std::size_t N>
    const char* pick(const char* const (&words)[N]) { return words[pick(N)]; }
};

// English prose: narration with lower-case words, a cast of about forty named
// characters (first names, surnames and full names), places after articles,
// sentence-initial capitals and attributed dialogue lines.
std::string english_sentence(Generator& generator, std::size_t& words) {
    static const char* const kFirstNames[] = {"Anna", "Robert", "Margaret", "Thomas", "Eleanor", "William",
                                              "Clara", "Henry", "Lucy", "Edward", "Rose", "Arthur", "Alice",
                                              "George", "Helen", "Walter", "Edith", "Frank", "Mabel", "Peter"};
    static const char* const kSurnames[] = {"Smith", "Hale", "Marlow", "Brooks", "Fenwick", "Ashby", "Crane",
                                            "Darrow", "Ellery", "Foster"};
    static const char* const kVerbs[] = {"watched", "followed", "called", "remembered", "found", "left",
                                         "waited for", "looked at", "spoke to", "thought of"};
    static const char* const kNouns[] = {"river", "house", "garden", "letter", "window", "road", "bridge",
                                         "kitchen", "station", "field", "door", "lamp"};
    static const char* const kAdjectives[] = {"old", "quiet", "narrow", "cold", "bright", "empty", "long",
                                              "dark", "small", "distant"};
    static const char* const kPlaces[] = {"Harbour", "Chapel", "Mill", "Grange", "Market"};
    static const char* const kSpeech[] = {"said", "asked", "whispered", "replied", "muttered"};
    auto name = [&]() -> std::string {
        // A quarter of the names are full names, a quarter surnames alone, and the remaining half,
        // cases 2 and 3, first names alone. The same person can therefore appear under several
        // forms.
        switch (generator.pick(4)) {
            case 0: return std::string(generator.pick(kFirstNames)) + " " + generator.pick(kSurnames);
            case 1: return generator.pick(kSurnames);
            default: return generator.pick(kFirstNames);
        }
    };
    std::string sentence;
    // Cases 0 to 2 each come up once in six and carry the names. The default takes the other half
    // and has no names, only lower-case words after its first.
    switch (generator.pick(6)) {
        case 0:
            // The line breaks at both ends put the speech on a line of its own, with the speaker's
            // name at the very start.
            sentence = "\n" + name() + " " + generator.pick(kSpeech) + " that the " + generator.pick(kAdjectives) +
                       " " + generator.pick(kNouns) + " was closed.\n";
            // The count is fixed for each template in this function and not taken from the
            // finished sentence. A one-word name gives exactly 8 here; a full name makes it 9
            // while words still grows by 8. The other templates are likewise at most one word off,
            // since some verbs are two words long.
            words += 8;
            break;
        case 1:
            sentence = "She " + std::string(generator.pick(kVerbs)) + " " + name() + " near the " +
                       generator.pick(kPlaces) + " and the " + generator.pick(kNouns) + ". ";
            words += 10;
            break;
        case 2:
            sentence = "Later that evening, " + name() + " walked along the " + generator.pick(kAdjectives) + " " +
                       generator.pick(kNouns) + " with " + name() + ". ";
            words += 12;
            break;
        default:
            sentence = "The " + std::string(generator.pick(kAdjectives)) + " " + generator.pick(kNouns) +
                       " was " + generator.pick(kAdjectives) + " when they " + generator.pick(kVerbs) +
                       " the " + generator.pick(kNouns) + " again, and nobody spoke for a while. ";
            words += 17;
            break;
    }
    return sentence;
}

// German-style prose: every noun capitalised, most of them after an adjective
// or a preposition that is not in the article table, so they are counted as
// names. About 2,500 distinct nouns, plus a cast of characters.
std::string german_sentence(Generator& generator, std::size_t& words) {
    static const char* const kStems[] = {"Haus", "Berg", "Wald", "Stein", "Feld", "Land", "Hof", "Tor", "Weg",
                                         "Bach", "Turm", "Markt", "Garten", "Brunnen", "Keller", "Fenster",
                                         "Winter", "Sommer", "Abend", "Morgen", "Wasser", "Feuer", "Licht",
                                         "Schatten", "Wind", "Regen", "Schnee", "Vogel", "Baum", "Zug",
                                         "Stadt", "Dorf", "Kirch", "Schul", "Post", "Bahn", "Brief", "Buch",
                                         "Tisch", "Stuhl", "Hund", "Katze", "Pferd", "Wagen", "Schiff",
                                         "Fluss", "Meer", "Insel", "Hafen", "Kreuz"};
    static const char* const kEndings[] = {"haus", "berg", "wald", "stein", "feld", "land", "hof", "tor",
                                           "weg", "bach", "turm", "markt", "garten", "brunnen", "keller",
                                           "fenster", "licht", "wind", "baum", "platz", "tisch", "wagen",
                                           "hafen", "graben", "mauer", "dach", "uhr", "kasten", "stube",
                                           "zimmer", "schloss", "bank", "rand", "ende", "bild", "spiel",
                                           "lied", "ring", "korb", "krug", "napf", "topf", "glas", "blatt",
                                           "zweig"};
    static const char* const kCast[] = {"Johanna", "Friedrich", "Margarete", "Heinrich", "Lieselotte",
                                        "Konrad", "Gertrud", "Wilhelm", "Elisabeth", "Ludwig"};
    static const char* const kAdjectives[] = {"alte", "große", "kleine", "dunkle", "stille", "helle", "kalte",
                                              "ferne", "schmale", "leere"};
    static const char* const kPrepositions[] = {"bei", "mit", "hinter", "vor", "auf", "im", "am", "zum"};
    static const char* const kVerbs[] = {"sah", "suchte", "fand", "verließ", "erreichte", "betrat", "mied"};
    static const char* const kSpeech[] = {"sagte", "fragte", "flüsterte", "rief", "antwortete"};
    // Joins a stem to an ending, as in "Berg" and "hof" for "Berghof". 50 stems and 45 endings
    // give 2,250 combinations, so a long text repeats each noun many times while still holding a
    // large set of different ones.
    auto noun = [&]() { return std::string(generator.pick(kStems)) + generator.pick(kEndings); };
    std::string sentence;
    // The two short templates, one in five each, hold two compound nouns. The default, three in
    // five, holds five. Every sentence also names one member of the cast, so those few names recur
    // far more often than a single noun.
    switch (generator.pick(5)) {
        case 0:
            sentence = "\n" + std::string(generator.pick(kCast)) + " " + generator.pick(kSpeech) +
                       ", dass die " + generator.pick(kAdjectives) + " " + noun() + " " +
                       generator.pick(kPrepositions) + " " + noun() + " lag.\n";
            words += 9;
            break;
        case 1:
            sentence = "Am Abend " + std::string(generator.pick(kVerbs)) + " " + generator.pick(kCast) +
                       " die " + generator.pick(kAdjectives) + " " + noun() + " " + generator.pick(kPrepositions) +
                       " " + noun() + ". ";
            words += 9;
            break;
        default:
            sentence = "Die " + std::string(generator.pick(kAdjectives)) + " " + noun() + " " +
                       generator.pick(kPrepositions) + " " + noun() + " " + generator.pick(kVerbs) + " die " +
                       generator.pick(kAdjectives) + " " + noun() + " und " + generator.pick(kCast) + ", " +
                       generator.pick(kPrepositions) + " " + noun() + " " + generator.pick(kPrepositions) +
                       " " + noun() + ". ";
            words += 17;
            break;
    }
    return sentence;
}

using SentenceMaker = std::function<std::string(Generator&, std::size_t&)>;

// Fills scenes one after another while make_sentence adds to the shared word count. The text ends
// with a whole sentence, so the total can pass total_words slightly.
std::vector<SceneInput> generate(const SentenceMaker& make_sentence, std::size_t total_words) {
    Generator generator;
    std::vector<SceneInput> scenes;
    std::size_t words = 0;
    while (words < total_words) {
        SceneInput scene{"scene-" + std::to_string(scenes.size()), {}};
        // Measured from where the previous scene really ended: if the first stops at 2,510 words,
        // the second runs to at least 5,010. The minimum makes the last scene stop at the total
        // instead of filling up. Since words is still below total_words here, no scene is left
        // empty.
        const std::size_t scene_end = std::min(total_words, words + kWordsPerScene);
        while (words < scene_end) scene.text += make_sentence(generator, words);
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

// The median of `runs` timings, in milliseconds.
double time_extract(const std::vector<SceneInput>& scenes, const char* language_code, int runs,
                    std::size_t& characters_found) {
    // runs must be at least 1, because the median is read from this vector without a check for
    // emptiness; main raises smaller values to 1.
    std::vector<double> timings;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // A result returned by value is destroyed at the end of this statement, before the second
        // clock reading, so its release counts toward the time. The number found is overwritten on
        // each run and the last one is kept.
        characters_found = pelmora::extractor::extract(scenes, language_code).size();
        const auto end = std::chrono::steady_clock::now();
        timings.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(timings.begin(), timings.end());
    // With an even number of runs this is the upper of the two middle values: of four timings, the
    // third smallest.
    return timings[timings.size() / 2];
}

// Counts UTF-8 bytes, not letters, so each umlaut adds two. report divides the sum by a million
// for its MB figure.
std::size_t byte_size(const std::vector<SceneInput>& scenes) {
    std::size_t bytes = 0;
    for (const auto& scene : scenes) bytes += scene.text.size();
    return bytes;
}

bool report(const char* label, const char* language_code, const SentenceMaker& make_sentence, double target_ms,
            int runs) {
    // Both texts are complete before the first timing starts, so generating them costs the
    // measurement nothing.
    const auto single = generate(make_sentence, kNovelWords);
    const auto doubled = generate(make_sentence, 2 * kNovelWords);
    std::size_t single_found = 0;
    std::size_t doubled_found = 0;
    const double single_ms = time_extract(single, language_code, runs, single_found);
    const double doubled_ms = time_extract(doubled, language_code, runs, doubled_found);
    const double ratio = doubled_ms / single_ms;
    // Linear cost gives a ratio of 2.0, so 2.3 leaves room for 15 percent of growth or noise. Both
    // conditions must hold: 80 ms against a target of 100 ms still misses if the doubled text
    // takes 190 ms, a ratio of 2.375.
    const bool within = single_ms < target_ms && ratio <= 2.3;
    // The word figures printed here and below are the requested sizes, not a count of the
    // generated text. The verdict at the end of the second line covers the time target as well as
    // the ratio.
    std::printf("%-8s %7zu words %5zu scenes %6.2f MB %8.1f ms (target < %.0f ms), %5zu characters\n", label,
                kNovelWords, single.size(), static_cast<double>(byte_size(single)) / 1e6, single_ms, target_ms,
                single_found);
    std::printf("%-8s %7zu words %5zu scenes %6.2f MB %8.1f ms, %5zu characters; ratio %.2f (at most 2.3) %s\n",
                label, 2 * kNovelWords, doubled.size(), static_cast<double>(byte_size(doubled)) / 1e6,
                doubled_ms, doubled_found, ratio, within ? "ok" : "MISSED");
    return within;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi returns 0 for text that is not a number, and the maximum turns that into a single run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    // Both results are stored before they are combined, so the German text is measured and printed
    // even when the English one has missed its target.
    const bool english = report("English", "en", english_sentence, 100.0, runs);
    const bool german = report("German", "de", german_sentence, 1000.0, runs);
    return english && german ? 0 : 1;
}
