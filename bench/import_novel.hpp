// A generated novel for the import benchmark, and the two ways a writer
// hands it over: a Word document (Deflate-compressed, laid out the way Word
// writes one) and a Scrivener package in the newer layout. Both carry the
// same chapters, scenes and text.
#pragma once

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/xml_escape.hpp"

namespace bench {

namespace fs = std::filesystem;

struct TextRun {
    std::string text;
    bool italic = false;
};
using NovelParagraph = std::vector<TextRun>;

// write_scriv uses everything here; docx_document_xml leaves out the id and the synopsis, and the
// title too for the first scene of a chapter.
struct NovelScene {
    std::string id;  // binder UUID in the package
    std::string title;
    std::string synopsis;
    std::vector<NovelParagraph> paragraphs;
};

struct NovelChapter {
    std::string id;
    std::string title;
    std::vector<NovelScene> scenes;
};

// A character sheet. Only the Scrivener package carries these, one document per sheet under a
// Characters folder, with one paragraph per line.
struct NovelSheet {
    std::string id;
    std::string name;
    std::vector<std::string> lines;
};

struct Novel {
    std::string title;
    std::string author;
    std::vector<NovelChapter> chapters;
    std::vector<NovelSheet> sheets;
    // Counts paragraph text alone; titles, synopses and sheets are left out.
    uint64_t words = 0;
};

// Third-person prose with a cast of twenty-odd named people (first names,
// surnames and full names, a few with accents), places, a ship whose name is
// set in italics, and dialogue lines in curly quotes, about a third of the
// paragraphs. Vocabulary is drawn from a few hundred words so the text does
// not compress like a repeated phrase.
class NovelGenerator {
public:
    explicit NovelGenerator(uint32_t seed) : random_(seed) {}

    // Adds chapters until the words reach the target. scene() raises novel.words through a
    // reference, and both loops look at it, so the last chapter may stop short but has at least
    // one scene. No scene is cut off, so the result goes past the target by less than one scene. A
    // target of 0 gives no chapters, yet the eight sheets are still made.
    Novel generate(uint64_t word_target) {
        Novel novel;
        novel.title = "The Salt Road";
        novel.author = "Miriam Ashdown";
        uint32_t chapter_number = 0;
        while (novel.words < word_target) {
            NovelChapter chapter;
            chapter.id = uuid();
            chapter.title = "Chapter " + std::to_string(++chapter_number);
            const size_t scene_count = 2 + pick(4);
            for (size_t scene_index = 0; scene_index < scene_count && novel.words < word_target; ++scene_index) {
                chapter.scenes.push_back(scene(novel.words));
            }
            novel.chapters.push_back(std::move(chapter));
        }
        // Eight is the length of kNicknames, the shortest table indexed here without a modulus; a
        // larger count would read past its end. Apart from the ids, the sheets are the same for
        // every seed.
        for (size_t index = 0; index < 8; ++index) {
            NovelSheet sheet;
            sheet.id = uuid();
            sheet.name = std::string(kFirstNames[index]) + " " + kSurnames[index];
            sheet.lines = {"Role: " + std::string(index == 0 ? "protagonist" : index == 1 ? "antagonist" : "supporting"),
                           "Also known as: " + std::string(kNicknames[index]),
                           "Born in " + std::string(kPlaces[index % std::size(kPlaces)]) +
                               "; keeps a " + kAdjectives[index] + " " + kNouns[index] + " by the bed."};
            novel.sheets.push_back(std::move(sheet));
        }
        return novel;
    }

private:
    // The first eight entries go with kNicknames by index, Eleanor with Nell and Élodie with
    // Lodie, so a reordering here has to be made there too. The accented names put characters of
    // more than one byte into the text.
    static constexpr const char* kFirstNames[] = {
        "Eleanor", "Tomas", "Margaret", "Henry", "Clara", "Walter", "Élodie", "Arthur", "Rosalind", "Søren",
        "Beatrice", "Edmund", "Ivy", "Jonah", "Lucia", "Frederick", "Mabel", "Owen", "Zoë", "Silas"};
    static constexpr const char* kSurnames[] = {"Marlow", "Hale", "Fenwick", "Ashby", "Crane", "Darrow",
                                                "Marchand", "Ellery", "Brooks", "Lindqvist", "Pryce", "Vane"};
    static constexpr const char* kNicknames[] = {"Nell", "Tom", "Meg", "Hal", "Clary", "Wat", "Lodie", "Art"};
    static constexpr const char* kPlaces[] = {"Kestrel Bay", "Saltmarsh", "Penhallow", "the Grange", "Wrenfield",
                                              "Old Quay", "Hollin Cross", "Merrow", "Castle Street"};
    static constexpr const char* kNouns[] = {
        "harbour", "lantern", "letter", "window", "road", "bridge", "kitchen", "station", "field", "door",
        "lamp", "river", "garden", "staircase", "ledger", "coat", "tide", "rope", "chapel", "orchard",
        "mill", "cart", "well", "gate", "hedge", "table", "candle", "shawl", "trunk", "mirror",
        "compass", "boat", "net", "sail", "cellar", "attic", "chimney", "kettle", "loaf", "basket",
        "pocket", "glove", "ribbon", "clock", "photograph", "map", "ticket", "envelope", "key", "lock",
        "shutter", "railing", "pier", "lighthouse", "cliff", "dune", "marsh", "meadow", "lane", "square",
        "inn", "tavern", "parlour", "hallway", "landing", "balcony", "courtyard", "stable", "barn", "shed",
        "ladder", "bucket", "anchor", "oar", "gull", "heron", "fox", "hound", "mare", "sparrow",
        "rain", "fog", "frost", "wind", "storm", "dusk", "dawn", "silence", "rumour", "promise",
        "debt", "secret", "bargain", "quarrel", "verdict", "sermon", "fever", "wedding", "funeral", "harvest"};
    static constexpr const char* kAdjectives[] = {
        "old", "quiet", "narrow", "cold", "bright", "empty", "long", "dark", "small", "distant",
        "crooked", "damp", "pale", "heavy", "brittle", "warm", "grey", "salt-stained", "weathered", "polished",
        "hollow", "steep", "muddy", "silver", "rusted", "faded", "careful", "restless", "stubborn", "gentle",
        "bitter", "patient", "sudden", "familiar", "strange", "borrowed", "broken", "unopened", "crowded",
        "lonely", "golden", "shallow", "wintry", "sleepless", "half-finished", "low", "wide", "thin", "blue"};
    static constexpr const char* kTransitiveVerbs[] = {
        "watched", "followed", "called", "remembered", "found", "left", "opened", "closed", "carried", "mended",
        "counted", "folded", "hid", "burned", "signed", "read", "sold", "bought", "borrowed", "buried",
        "noticed", "ignored", "studied", "unlocked", "dragged", "lifted", "lowered", "swept", "painted",
        "polished", "tore", "searched", "checked", "described", "forgot", "answered", "crossed", "guarded"};
    static constexpr const char* kIntransitiveVerbs[] = {
        "waited", "lingered", "hesitated", "laughed", "shivered", "sighed", "listened", "wandered",
        "stumbled", "paused", "knelt", "leaned", "turned", "slept", "wept", "whistled", "hurried", "rested"};
    static constexpr const char* kAdverbs[] = {"slowly", "quietly", "again", "at last", "without a word",
                                               "for a long while", "too late", "carefully", "at once",
                                               "in the end", "half-heartedly", "once more", "by the window"};
    static constexpr const char* kPrepositions[] = {"near", "beyond", "beside", "under", "across", "behind",
                                                    "along", "past", "towards", "above", "inside", "outside"};
    static constexpr const char* kTimes[] = {"That evening", "Before dawn", "By noon", "Later", "On the third day",
                                             "In the morning", "After the storm", "Long before the tide turned",
                                             "When the bells stopped", "Some weeks later"};
    static constexpr const char* kSpeechVerbs[] = {"said", "asked", "whispered", "replied", "muttered",
                                                   "called", "answered", "insisted"};
    static constexpr const char* kShips[] = {"Meridian", "Good Hope", "Lark", "Saint Brendan"};

    // One stream feeds every choice, so an extra or missing draw anywhere changes what is
    // generated after it.
    std::mt19937 random_;

    // Gives 0 to count - 1. count must not be 0, as the remainder would then be undefined.
    size_t pick(size_t count) { return random_() % count; }
    // Takes the table by reference to its array type, so its length is deduced and cannot drift
    // from the list. A plain pointer does not match this overload.
    template <size_t N>
    std::string pick(const char* const (&words)[N]) { return words[pick(N)]; }

    // Draws 32 hex digits and puts a hyphen before digits 8, 12, 16 and 20, counted from 0, which
    // gives the 8-4-4-4-12 grouping of a UUID. The version and variant digits are random like the
    // rest.
    std::string uuid() {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string id;
        for (int index = 0; index < 32; ++index) {
            if (index == 8 || index == 12 || index == 16 || index == 20) id += '-';
            id += kHex[random_() % 16];
        }
        return id;
    }

    // Out of five draws, on average one gives a full name, one a surname alone and three a first
    // name. Full names combine first names and surnames freely, so the pairs used for the sheets
    // are just some of those in the text.
    std::string name() {
        switch (pick(5)) {
            case 0: return pick(kFirstNames) + " " + pick(kSurnames);
            case 1: return pick(kSurnames);
            default: return pick(kFirstNames);
        }
    }
    std::string pronoun() { return pick(3) == 0 ? "they" : pick(2) ? "she" : "he"; }

    static void capitalise(std::string& text) {
        if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }

    // Words are split at spaces only, so a dash standing between spaces counts as one. scene()
    // calls this per run and adds up; that works because the runs from narration() meet at a
    // space, and no word is counted twice.
    static uint64_t count_words(const std::string& text) {
        uint64_t words = 0;
        bool in_word = false;
        for (char c : text) {
            const bool space = c == ' ';
            if (!space && !in_word) ++words;
            in_word = !space;
        }
        return words;
    }

    // One narrated sentence; may add an italic run (a ship's name).
    void narration(NovelParagraph& paragraph) {
        std::string sentence;
        // Cases 0 to 7 come up once in ten each, the default twice. Each way out leaves a space at
        // the end of the paragraph's last run, so the next sentence can follow directly and
        // scene() can take off the final one.
        switch (pick(10)) {
            case 0:
                sentence = name() + " " + pick(kTransitiveVerbs) + " the " + pick(kAdjectives) + " " + pick(kNouns) +
                           " " + pick(kPrepositions) + " the " + pick(kNouns) + ".";
                break;
            case 1:
                sentence = "The " + pick(kNouns) + " " + pick(kIntransitiveVerbs) + " " + pick(kAdverbs) + ", and " +
                           pronoun() + " " + pick(kTransitiveVerbs) + " the " + pick(kNouns) + ".";
                break;
            case 2:
                sentence = pick(kTimes) + ", " + name() + " " + pick(kIntransitiveVerbs) + " " +
                           pick(kPrepositions) + " the " + pick(kNouns) + " at " + pick(kPlaces) + ".";
                break;
            case 3:
                sentence = "There was a " + pick(kAdjectives) + " " + pick(kNouns) + " " + pick(kPrepositions) +
                           " the " + pick(kNouns) + ", " + pick(kAdjectives) + " and " + pick(kAdjectives) + ".";
                break;
            case 4:
                sentence = name() + " and " + name() + " " + pick(kIntransitiveVerbs) + " together " +
                           pick(kPrepositions) + " the " + pick(kAdjectives) + " " + pick(kNouns) + ".";
                break;
            case 5:
                sentence = "Nobody " + pick(kTransitiveVerbs) + " the " + pick(kNouns) + "; " + pronoun() + " " +
                           pick(kIntransitiveVerbs) + " " + pick(kAdverbs) + " instead.";
                break;
            case 6:
                // The dash and the apostrophe are written as UTF-8 bytes. A hex escape swallows
                // all hex digits that follow, so the next character must not be one; here a blank
                // and a t end the two.
                sentence = "It was " + pick(kAdjectives) + ", " + pronoun() + " thought, how the " + pick(kNouns) +
                           " " + pick(kIntransitiveVerbs) + " " + pick(kPrepositions) + " the " + pick(kNouns) +
                           " \xE2\x80\x94 as if it hadn\xE2\x80\x99t heard.";
                break;
            case 7: {
                // Builds three runs itself because the ship's name needs a style of its own. The
                // last run is not italic, so append() adds the next sentence to it.
                paragraph.push_back({name() + " " + pick(kTransitiveVerbs) + " the " + pick(kAdjectives) +
                                         " letter from the ",
                                     false});
                paragraph.push_back({pick(kShips), true});
                paragraph.push_back({" " + pick(kAdverbs) + ". ", false});
                // sentence is still empty here; going on would append a lone space and leave two
                // at the end.
                return;
            }
            default:
                sentence = "The " + pick(kAdjectives) + " " + pick(kNouns) + " was " + pick(kAdjectives) +
                           " when " + pronoun() + " " + pick(kTransitiveVerbs) + " the " + pick(kNouns) + " " +
                           pick(kAdverbs) + ".";
                break;
        }
        capitalise(sentence);
        append(paragraph, sentence + " ");
    }

    // A line of dialogue, attributed before or after.
    std::string dialogue() {
        std::string speech;
        switch (pick(7)) {
            case 0: speech = "I " + pick(kTransitiveVerbs) + " the " + pick(kNouns) + " " + pick(kAdverbs); break;
            case 1: speech = "Did you see the " + pick(kAdjectives) + " " + pick(kNouns) + "?"; break;
            case 2: speech = "We can\xE2\x80\x99t stay " + pick(kPrepositions) + " the " + pick(kNouns); break;
            case 3: speech = "Tell " + pick(kFirstNames) + " about the " + pick(kNouns); break;
            case 4: speech = "It\xE2\x80\x99s too " + pick(kAdjectives) + " for that"; break;
            case 5: speech = "Where is the " + pick(kNouns) + "?"; break;
            default: speech = "You " + pick(kTransitiveVerbs) + " my " + pick(kNouns) + ", didn\xE2\x80\x99t you?"; break;
        }
        // A question keeps its own mark; other speech gets a full stop when the speaker comes
        // first and a comma when the speaker follows: “Where is the lantern?” Clara asked, but
        // “It’s too cold for that,” Clara said.
        const bool question = speech.back() == '?';
        const std::string open = "\xE2\x80\x9C", close = "\xE2\x80\x9D";
        if (pick(3) == 0) {
            return name() + " " + pick(kSpeechVerbs) + ", " + open + speech + (question ? "" : ".") + close;
        }
        return open + speech + (question ? "" : ",") + close + " " + name() + " " + pick(kSpeechVerbs) + ".";
    }

    // Joins text to the last run when that is not italic, so plain sentences in a row form one
    // long run. After an italic run, or in an empty paragraph, it starts a new one; otherwise the
    // text would take on the italics or there would be no run to add to.
    static void append(NovelParagraph& paragraph, const std::string& text) {
        if (paragraph.empty() || paragraph.back().italic) {
            paragraph.push_back({text, false});
        } else {
            paragraph.back().text += text;
        }
    }

    // Adds whole paragraphs until its own length is reached and then passes its word count to the
    // caller's total. Title and synopsis are drawn first and do not count.
    NovelScene scene(uint64_t& novel_words) {
        NovelScene scene;
        scene.id = uuid();
        scene.title = pick(2) ? "The " + pick(kAdjectives) + " " + pick(kNouns) : pick(kPlaces) + " at " +
                                                                                      (pick(2) ? "dusk" : "dawn");
        capitalise(scene.title);
        scene.synopsis = name() + " " + pick(kTransitiveVerbs) + " the " + pick(kNouns) + ".";
        // A length from 700 to 1,999 words. The last paragraph is finished, so a scene drawn at
        // 1,000 that stands at 990 still gets one more in full.
        const uint64_t scene_words = 700 + pick(1300);
        uint64_t words = 0;
        while (words < scene_words) {
            NovelParagraph paragraph;
            if (pick(3) == 0) {
                append(paragraph, dialogue());
            } else {
                const size_t sentences = 2 + pick(6);
                for (size_t index = 0; index < sentences; ++index) narration(paragraph);
                paragraph.back().text.pop_back();  // the space after the last sentence
            }
            for (const auto& run : paragraph) words += count_words(run.text);
            scene.paragraphs.push_back(std::move(paragraph));
        }
        novel_words += words;
        return scene;
    }
};

// Makes the missing parent folders, so write_scriv can name deep paths without preparing them. A
// failed open leaves the stream in a failed state, so the check after the write reports it too.
inline void write_file(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

using pelmora::testing::escape_xml;

// ---- Word document ----------------------------------------------------------

// Word gives every paragraph and run revision ids, repeats the run formatting
// on every run, and splits text into several runs where an edit happened.
inline std::string docx_document_xml(const Novel& novel) {
    // A generator of its own with a fixed seed: the same novel gives the same XML, and the draws
    // here do not touch the novel's text.
    std::mt19937 random(7);
    auto revision_id = [&] {
        char text[9];
        std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(random() & 0x00FFFFFF));
        return std::string(text);
    };
    // Escaping is done here, after the text has been split, so a cut cannot fall inside an XML
    // entity. The preserve attribute is needed because many runs begin or end with a space, which
    // a reader could otherwise drop and so join two words.
    auto run = [&](const std::string& text, bool italic) {
        std::string xml = "<w:r w:rsidRPr=\"" + revision_id() +
                          "\"><w:rPr><w:rFonts w:ascii=\"Garamond\" w:hAnsi=\"Garamond\"/>" +
                          (italic ? "<w:i/><w:iCs/>" : "") +
                          "<w:sz w:val=\"24\"/><w:lang w:val=\"en-GB\"/></w:rPr><w:t xml:space=\"preserve\">" +
                          escape_xml(text) + "</w:t></w:r>";
        return xml;
    };
    // The style has to be one of the ids defined in word/styles.xml, here Heading1 or Heading2,
    // whose outline levels 0 and 1 mark chapter and scene.
    auto heading = [&](const std::string& style, const std::string& text) {
        return "<w:p w:rsidR=\"" + revision_id() + "\"><w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr>" +
               run(text, false) + "</w:p>";
    };
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>";
    for (const auto& chapter : novel.chapters) {
        xml += heading("Heading1", chapter.title);
        // The reference matters: the test below compares addresses, and a copy of a scene would
        // never have the address of the first element, so the first scene would get a heading as
        // well.
        for (const auto& scene : chapter.scenes) {
            // A chapter's first scene starts right under the chapter heading.
            if (&scene != &chapter.scenes.front()) xml += heading("Heading2", scene.title);
            for (const auto& paragraph : scene.paragraphs) {
                const std::string id = revision_id();
                xml += "<w:p w:rsidR=\"" + id + "\" w:rsidRDefault=\"" + id +
                       "\"><w:pPr><w:spacing w:after=\"120\" w:line=\"360\" w:lineRule=\"auto\"/>"
                       "<w:ind w:firstLine=\"360\"/></w:pPr>";
                for (const auto& text_run : paragraph) {
                    // One run in four was edited later: Word splits it, often inside a word.
                    const size_t split = text_run.text.size() > 20 && random() % 4 == 0
                                             ? 10 + random() % (text_run.text.size() - 10)
                                             : 0;
                    // 0 stands for no split. Otherwise the place lies between 10 and the length
                    // minus 1: for 50 bytes, 10 + (0 to 39) gives 10 to 49, so both parts have
                    // text and the loop below reads inside the string. With a curly apostrophe on
                    // bytes 15 to 17, a cut at 17 moves back over two continuation bytes to 15,
                    // and the whole character goes to the second run.
                    size_t cut = split;
                    // Never inside a UTF-8 sequence.
                    while (cut > 0 && (static_cast<unsigned char>(text_run.text[cut]) & 0xC0) == 0x80) --cut;
                    if (cut == 0) {
                        xml += run(text_run.text, text_run.italic);
                    } else {
                        xml += run(text_run.text.substr(0, cut), text_run.italic);
                        xml += run(text_run.text.substr(cut), text_run.italic);
                    }
                }
                xml += "</w:p>";
            }
        }
    }
    return xml +
           "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
           "w:bottom=\"1440\" w:left=\"1440\"/></w:sectPr></w:body></w:document>";
}

// Builds the whole package in memory, then writes it as a zip. The parts refer to each other by
// name: content types and relationships must list the same paths as the members, or a reader would
// not find the text and its styles.
inline void write_docx(const fs::path& path, const Novel& novel) {
    const std::vector<std::pair<std::string, std::string>> members = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "<Override PartName=\"/word/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
         "<Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/>"
         "<Relationship Id=\"rId2\" "
         "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
         "Target=\"docProps/core.xml\"/></Relationships>"},
        {"word/_rels/document.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
         "Target=\"styles.xml\"/></Relationships>"},
        {"word/styles.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
         "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
         "<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr></w:style>"
         "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\"><w:name w:val=\"heading 2\"/>"
         "<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"1\"/></w:pPr></w:style></w:styles>"},
        {"docProps/core.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
             escape_xml(novel.title) + "</dc:title><dc:creator>" + escape_xml(novel.author) +
             "</dc:creator></cp:coreProperties>"},
        {"word/document.xml", docx_document_xml(novel)},
    };
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw std::runtime_error("cannot create " + path.string());
    for (const auto& [name, content] : members) {
        // The last argument 0 tells libzip not to free the data; it stays with members, and libzip
        // keeps only a pointer until the archive is closed.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6) != 0) {
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + " to " + path.string());
        }
    }
    // The buffers above must outlive zip_close, which compresses them.
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path.string());
}

// ---- Scrivener package (newer layout) ---------------------------------------

// RTF the way Scrivener writes it: Windows-1252 characters as \'xx, others as
// \uN with a "?" fallback, paragraphs ended by a backslash and a newline.
inline std::string rtf_escape(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t index = 0; index < text.size();) {
        const auto c = static_cast<unsigned char>(text[index]);
        if (c < 0x80) {
            if (c == '\\' || c == '{' || c == '}') out += '\\';
            out += static_cast<char>(c);
            ++index;
            continue;
        }
        // The first byte tells the length: 0xC3 gives 2, 0xE2 gives 3. The text has to be valid
        // UTF-8 with complete sequences, as neither the length nor the following bytes are
        // checked.
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        uint32_t code = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        // Each further byte adds its low six bits. For the curly apostrophe, E2 80 99, code goes
        // from 0x02 to 0x80 to 0x2019.
        for (int extra = 1; extra < length; ++extra) code = (code << 6) | (text[index + extra] & 0x3F);
        index += static_cast<size_t>(length);
        int windows_1252 = -1;
        switch (code) {
            case 0x2018: windows_1252 = 0x91; break;
            case 0x2019: windows_1252 = 0x92; break;
            case 0x201C: windows_1252 = 0x93; break;
            case 0x201D: windows_1252 = 0x94; break;
            case 0x2013: windows_1252 = 0x96; break;
            case 0x2014: windows_1252 = 0x97; break;
            default:
                // From A0 to FF Windows-1252 and Unicode agree, so é (U+00E9) becomes \'e9 without
                // a table.
                if (code >= 0xA0 && code <= 0xFF) windows_1252 = static_cast<int>(code);
        }
        char escape[16];
        if (windows_1252 >= 0) {
            std::snprintf(escape, sizeof escape, "\\'%02x", windows_1252);
        } else {
            std::snprintf(escape, sizeof escape, "\\uc1\\u%d ?", static_cast<int16_t>(code));
        }
        out += escape;
    }
    return out;
}

// Italics are shown by a change of font, not by an italic command: f1 is the italic face and f0
// the upright one, so a reader has to look at the font table to see them. \ansicpg1252 in the
// header is what gives the \'xx bytes from rtf_escape their meaning.
inline std::string scrivener_rtf(const std::vector<NovelParagraph>& paragraphs) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2761\n\\cocoatextscaling0\\cocoaplatform0"
        "{\\fonttbl\\f0\\fnil\\fcharset0 Palatino-Roman;\\f1\\fnil\\fcharset0 Palatino-Italic;}\n"
        "{\\colortbl;\\red255\\green255\\blue255;}\n{\\*\\expandedcolortbl;;}\n"
        "\\pard\\tx360\\fi360\\sl264\\slmult1\\pardirnatural\\partightenfactor0\n\n\\f0\\fs26 \\cf0 ";
    for (const auto& paragraph : paragraphs) {
        for (const auto& run : paragraph) {
            if (run.italic) {
                // The line break is ignored in RTF and the blank after \f1 or \f0 only ends the
                // command, so neither adds a space to the text. The switch back to f0 comes right
                // after the run, or what follows would be italic too.
                rtf += "\n\\f1 " + rtf_escape(run.text) + "\n\\f0 ";
            } else {
                rtf += rtf_escape(run.text);
            }
        }
        rtf += "\\\n";
    }
    return rtf + "}";
}

// Writes one folder per scene and sheet under Files/Data while building the binder XML, which is
// saved after them. The id joins the two: the UUID in the binder entry is also the folder name,
// and without a match the text could not be found.
inline void write_scriv(const fs::path& package, const Novel& novel) {
    const fs::path data = package / "Files" / "Data";
    // Returns an entry that is still open, with its title in it. The caller closes it, and can
    // first add children or metadata.
    auto item = [](const std::string& id, const std::string& type, const std::string& title) {
        return "<BinderItem UUID=\"" + id + "\" Type=\"" + type +
               "\" Created=\"2024-03-02 10:15:00 +0000\" Modified=\"2024-06-11 18:40:12 +0000\"><Title>" +
               escape_xml(title) + "</Title>";
    };
    std::string binder =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ScrivenerProject Template=\"NO\" Version=\"2.0\" "
        "Identifier=\"5E2B7C1A-0D3F-4C55-9B1E-2A6F8D9E0C11\" Creator=\"SCRMAC-3.3.6-17116\">\n<Binder>\n" +
        item("0A1B2C3D-0000-4000-8000-000000000001", "DraftFolder", "Manuscript") + "<Children>\n";
    for (const auto& chapter : novel.chapters) {
        binder += item(chapter.id, "Folder", chapter.title) + "<Children>\n";
        for (const auto& scene : chapter.scenes) {
            binder += item(scene.id, "Text", scene.title) +
                      "<MetaData><IncludeInCompile>Yes</IncludeInCompile></MetaData></BinderItem>\n";
            write_file(data / scene.id / "content.rtf", scrivener_rtf(scene.paragraphs));
            write_file(data / scene.id / "synopsis.txt", scene.synopsis);
        }
        binder += "</Children></BinderItem>\n";
    }
    // Ends the draft folder before the next one opens, so the sheets lie beside the manuscript and
    // not inside it.
    binder += "</Children></BinderItem>\n" + item("0A1B2C3D-0000-4000-8000-000000000002", "Folder", "Characters") +
              "<Children>\n";
    for (const auto& sheet : novel.sheets) {
        binder += item(sheet.id, "Text", sheet.name) + "</BinderItem>\n";
        std::vector<NovelParagraph> lines;
        for (const auto& line : sheet.lines) lines.push_back({{line, false}});
        write_file(data / sheet.id / "content.rtf", scrivener_rtf(lines));
    }
    binder += "</Children></BinderItem>\n" + item("0A1B2C3D-0000-4000-8000-000000000003", "ResearchFolder", "Research") +
              "</BinderItem>\n" + item("0A1B2C3D-0000-4000-8000-000000000004", "TrashFolder", "Trash") +
              "</BinderItem>\n</Binder>\n<ProjectProperties><ProjectTitle>" + escape_xml(novel.title) +
              "</ProjectTitle><FullName>" + escape_xml(novel.author) + "</FullName><Author>" +
              escape_xml(novel.author) + "</Author></ProjectProperties>\n</ScrivenerProject>\n";
    // stem() drops the .scriv ending, so "The Salt Road.scriv" holds "The Salt Road.scrivx".
    write_file(package / (package.stem().string() + ".scrivx"), binder);
    write_file(package / "Files" / "version.txt", "23");
}

}  // namespace bench
