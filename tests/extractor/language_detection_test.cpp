// Language detection among the ten supported languages.
#include "extractor/language_detection.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pelmora::extractor {
namespace {

// The view points into a string literal, which lives as long as the program, so rows can be copied
// freely.
struct LanguageCase {
    const char* code;
    std::string_view paragraph;
};

// The same passage in ten languages, so the rows differ in language and not in subject. The order
// matters: tests below take English by index 0 and German by index 3, so new rows belong at the
// end.
const LanguageCase kParagraphs[] = {
    {"en", "The rain had not stopped for three days, and the river was rising faster than anyone in the village "
           "had expected. Margaret stood at the window of the kitchen, watching the water creep across the "
           "garden, and wondered whether her brother would come home before the bridge was closed."},
    {"es", "La lluvia no había parado en tres días, y el río crecía más rápido de lo que nadie en el pueblo "
           "esperaba. Margarita estaba junto a la ventana de la cocina, mirando cómo el agua avanzaba por el "
           "jardín, y se preguntaba si su hermano volvería a casa antes de que cerraran el puente."},
    {"fr", "La pluie ne s'était pas arrêtée depuis trois jours, et la rivière montait plus vite que personne au "
           "village ne l'avait prévu. Marguerite se tenait à la fenêtre de la cuisine, regardant l'eau envahir "
           "le jardin, et se demandait si son frère rentrerait avant la fermeture du pont."},
    {"de", "Der Regen hatte seit drei Tagen nicht aufgehört, und der Fluss stieg schneller, als irgendjemand im "
           "Dorf erwartet hatte. Margarete stand am Küchenfenster, sah zu, wie das Wasser über den Garten kroch, "
           "und fragte sich, ob ihr Bruder nach Hause kommen würde, bevor die Brücke gesperrt wurde."},
    {"pt", "A chuva não tinha parado havia três dias, e o rio subia mais depressa do que qualquer pessoa da "
           "aldeia esperava. Margarida estava junto à janela da cozinha, a ver a água avançar pelo quintal, e "
           "perguntava-se se o irmão chegaria a casa antes de fecharem a ponte."},
    {"it", "La pioggia non si era fermata da tre giorni, e il fiume saliva più in fretta di quanto chiunque nel "
           "paese si aspettasse. Margherita stava alla finestra della cucina, guardando l'acqua invadere il "
           "giardino, e si chiedeva se suo fratello sarebbe tornato a casa prima che chiudessero il ponte."},
    {"ru", "Дождь не прекращался уже три дня, и река поднималась быстрее, чем кто-либо в деревне мог ожидать. "
           "Маргарита стояла у окна на кухне, смотрела, как вода ползёт по саду, и думала, успеет ли брат "
           "вернуться домой, прежде чем закроют мост."},
    {"zh", "雨已经下了三天，河水上涨的速度比村里任何人预料的都要快。玛格丽特站在厨房的窗前，看着河水慢慢漫过花园，"
           "心里想着她的哥哥能不能在桥被封闭之前赶回家。"},
    {"ja", "雨はもう三日も降り続いていて、川は村の誰もが思っていたよりも早く水かさを増していた。"
           "マーガレットは台所の窓辺に立ち、水が庭を少しずつ覆っていくのを見ながら、"
           "橋が閉鎖される前に兄が帰ってこられるだろうかと考えていた。"},
    {"ko", "비가 사흘째 그치지 않았고, 강물은 마을 사람 누구도 예상하지 못할 만큼 빠르게 불어나고 있었다. "
           "마가렛은 부엌 창가에 서서 물이 정원을 천천히 덮어 가는 것을 바라보며, 다리가 폐쇄되기 전에 "
           "오빠가 집에 돌아올 수 있을지 생각했다."},
};

// An empty result is unequal to any code, so a paragraph for which nothing is detected fails just
// as a wrong language does.
TEST(DetectLanguage, RecognisesEachSupportedLanguage) {
    for (const auto& row : kParagraphs) EXPECT_EQ(detect_language(row.paragraph), row.code) << row.code;
}

// Dutch and Polish are none of the ten. A text in one of them alone gives
// nothing; with a passage in a supported language, that language, never
// "nl" or "pl".
TEST(DetectLanguage, GivesOnlySupportedLanguages) {
    // The same passage again, in two languages written in Latin letters like six of the ten. In
    // the mixed cases it is the longer part, and the supported language has only one sentence, so
    // the expected code is not that of the language with the most text.
    const std::string dutch =
        "De regen was al drie dagen niet opgehouden, en de rivier steeg sneller dan iemand in het dorp had "
        "verwacht. Margriet stond bij het keukenraam, keek hoe het water over de tuin kroop, en vroeg zich af of "
        "haar broer thuis zou komen voordat de brug werd gesloten.";
    const std::string polish =
        "Deszcz nie przestawał padać od trzech dni, a rzeka wzbierała szybciej, niż ktokolwiek we wsi się "
        "spodziewał. Małgorzata stała przy kuchennym oknie, patrząc, jak woda wdziera się do ogrodu, i "
        "zastanawiała się, czy jej brat wróci do domu, zanim zamkną most.";
    struct Case {
        const char* name;
        std::string text;
        // Empty means that no language may be reported at all. Two empty optionals compare equal,
        // so one comparison serves both kinds of row.
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Dutch alone", dutch, std::nullopt},
        {"Polish alone", polish, std::nullopt},
        {"Dutch with an English sentence", dutch + " The rain had not stopped for three days, and the river was "
                                                   "rising faster than anyone in the village had expected.",
         "en"},
        {"Polish with a Russian sentence", polish + " Дождь не прекращался уже три дня, и река поднималась "
                                                     "быстрее, чем кто-либо в деревне мог ожидать.",
         "ru"},
    };
    for (const auto& row : cases) EXPECT_EQ(detect_language(row.text), row.expected) << row.name;
}

TEST(DetectLanguage, GivesNothingForEmptyOrBlankText) {
    // The last string holds a no-break space, an ideographic space and a line separator. Each
    // takes several bytes in UTF-8, so a test for ASCII white space alone would not see that text
    // as blank.
    for (std::string_view text : {"", " ", "\n\t \r\n", "\u00A0\u3000\u2028"}) {
        // The text is printed with its control characters escaped, since a blank string would be
        // invisible in a failure message.
        EXPECT_EQ(detect_language(text), std::nullopt) << testing::PrintToString(std::string(text));
    }
}

TEST(DetectLanguage, ReadsOnlyTheOpening) {
    // More than 2000 characters of German, then far more English: only the
    // German is read.
    std::string text;
    // The loop below counts bytes, not characters. The letters here take one or two bytes each in
    // UTF-8, so 4000 bytes hold at least 2000 characters, and the opening is German throughout.
    const std::string german(kParagraphs[3].paragraph);
    while (text.size() < 4000) text += german + " ";
    // This adds about 16,000 bytes of English to little more than 4000 of German. If the whole
    // text were weighed, English would dominate, so the result depends on where reading stops.
    for (int repeat = 0; repeat < 60; ++repeat) text += std::string(kParagraphs[0].paragraph) + " ";
    EXPECT_EQ(detect_language(text), "de");
}

// Compares the later result with the first one instead of with "en", so the test is about state
// kept between calls and not about accuracy. All ten languages, with their different scripts, are
// run in between.
TEST(DetectLanguage, DoesNotDependOnEarlierCalls) {
    const auto english = detect_language(kParagraphs[0].paragraph);
    for (const auto& row : kParagraphs) (void)detect_language(row.paragraph);
    EXPECT_EQ(detect_language(kParagraphs[0].paragraph), english);
}

TEST(DetectLanguage, AcceptsIllFormedText) {
    std::string text(kParagraphs[0].paragraph);
    // Three bytes go into the middle of "stopped", after "sto". 0xC3 opens a two-byte sequence,
    // but 0x28 cannot continue it, and 0xFF occurs nowhere in UTF-8. The text before the offset is
    // ASCII, so the insertion splits no character.
    text.insert(20, "\xC3\x28\xFF");
    // Either no result or English passes, because the damage may cost the detection but must not
    // turn it into another language. The call also has to return normally: an exception would fail
    // the test.
    EXPECT_EQ(detect_language(text).value_or("en"), "en");
}

}  // namespace
}  // namespace pelmora::extractor
