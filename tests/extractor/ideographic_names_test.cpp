// Characters of manuscripts in Chinese, Japanese and Korean: one row per
// rule that shows a run of characters to be a name, or keeps one from
// being taken for a name, and three stories whose casts must come first.
#include "extractor/extract.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pelmora::extractor {
namespace {

// One scene per "* * *" line.
std::vector<SceneInput> scenes_of(const std::string& text) {
    // Ids count up from s0 in text order. A text with n separator lines gives n + 1 scenes, so
    // "a", "* * *", "b" on three lines becomes s0 with "a\n" and s1 with "b\n". The separator
    // itself goes into neither scene.
    std::vector<SceneInput> scenes;
    std::istringstream lines(text);
    std::string scene;
    for (std::string line; std::getline(lines, line);) {
        // The whole line must match: a trailing space or carriage return would leave the line
        // inside the scene.
        if (line == "* * *") {
            scenes.push_back({"s" + std::to_string(scenes.size()), scene});
            scene.clear();
        } else {
            // getline drops the line break, so it is put back. The last line gets one even when
            // the text ended without it.
            scene += line + "\n";
        }
    }
    // No separator follows the last scene, so it is added after the loop. An empty text therefore
    // still gives one scene, s0, with empty text.
    scenes.push_back({"s" + std::to_string(scenes.size()), scene});
    return scenes;
}

// "name 3/1" per character: mentions and dialogue; aliases in brackets.
std::string summary(const std::vector<ExtractedCharacter>& characters) {
    // Entries keep the order of the vector, so comparing summaries also checks how `extract` ranks
    // the characters. An empty vector gives an empty string, which is what the rows that expect no
    // name compare with.
    std::string text;
    for (const ExtractedCharacter& character : characters) {
        if (!text.empty()) text += ", ";
        text += character.canonical_name + " " + std::to_string(character.mentions) + "/" +
                std::to_string(character.dialogue);
        for (const std::string& alias : character.aliases) text += " [" + alias + "]";
    }
    return text;
}

struct Case {
    const char* label;
    const char* language;
    std::string text;
    // For example "林黛玉 4/2 [黛玉]" is one entry with four mentions, two of them with dialogue, and
    // one alias. An empty string means that nothing in the text may be listed.
    std::string characters;  // as `summary` writes them
};

TEST(IdeographicNames, FindsNamesByWhatStandsAroundThem) {
    // A listed name occurs at least twice in its text, because a name written once is dropped even
    // when a speech verb shows it: "“走吧。”秀英说。" alone gives nothing, and a second sentence with 秀英
    // gives 2/1. So a new row needs a second mention, or it passes as empty for the wrong reason.
    // Mentions of a full and a given name are added up: 贾宝玉 three times and 宝玉 twice make 5, while
    // 甄宝玉 keeps its own 2. The form written more often names the entry, and on a tie, two against
    // two for 林黛玉 and 黛玉, the full name does.
    const Case cases[] = {
        // Chinese
        {"the speaker after a closing quotation mark", "zh", "“走吧。”秀英说。\n秀英点点头。", "秀英 2/1"},
        {"words of manner between speaker and verb", "zh", "家明笑道：“好。”\n家明走了。", "家明 2/1"},
        {"function characters before the speaker", "zh", "只见阿桂道：“来了。”\n阿桂笑了。", "阿桂 2/1"},
        {"a phrase of manner no table lists", "zh", "铁面人沉声道：“来。”\n铁面人站起来。", "铁面人 2/1"},
        {"a word that opens the sentence", "zh", "后来老周说：“好。”\n老周走了。", "老周 2/1"},
        {"a surname keeps its title", "zh", "这天王先生来了。大家都说王先生好。", "王先生 2/0"},
        {"a given name before a title or a word of kinship", "zh", "“家明少爷，”阿桂说。\n秀英姐说：“好。”\n家明和秀英来了。",
         "家明 2/0, 秀英 2/1"},
        {"a call at the start of a quotation", "zh", "“孔乙己，你脸上又添上新伤疤了！”\n孔乙己不回答。",
         "孔乙己 2/0"},
        {"a Latin letter in a name", "zh", "阿Q道：“你还不配。”\n阿Q想了想。", "阿Q 2/1"},
        {"after a comma a phrase of manner is no name", "zh", "周通退后几步，咬牙道：“好！”\n他咬牙忍住。", ""},
        {"people named by words for people", "zh", "“走吧，”大家说。\n大家都走了。", ""},
        {"a title alone", "zh", "少爷道：“好。”\n少爷来了。", ""},
        {"a speech verb inside a word", "zh", "宝玉知道这件事。\n宝玉说话了。\n宝玉走了。", ""},
        {"where the words come from", "zh", "信上说：“回来。”\n信上写着。", ""},
        {"a full name takes its given name", "zh", "林黛玉道：“是。”\n林黛玉走了。\n黛玉道：“好。”\n黛玉笑了。",
         "林黛玉 4/2 [黛玉]"},
        {"a given name joins the namesake mentioned most", "zh",
         "贾宝玉道：“是。”贾宝玉来了。贾宝玉走了。\n甄宝玉道：“好。”甄宝玉来了。\n宝玉道：“嗯。”宝玉笑了。",
         "贾宝玉 5/2 [宝玉], 甄宝玉 2/1"},
        {"a name shown and written once", "zh", "“走吧。”秀英说。", ""},
        {"an adverb or a conjunction between name and verb", "zh",
         "家明因问道：“好。”\n家明乃说：“走。”\n家明先笑道：“是。”\n家明遂道：“嗯。”", "家明 4/4"},
        {"a word of time opening the sentence", "zh", "次日家明道：“好。”\n家明走了。", "家明 2/1"},
        {"a smile between name and verb", "zh", "家明含笑道：“好。”\n家明走了。", "家明 2/1"},
        {"an adverb before a phrase of manner", "zh", "家明忙起身笑道：“好。”\n家明走了。", "家明 2/1"},
        {"a locative written onto a name", "zh", "这里家明道：“好。”\n屋里秀英道：“是。”\n家明和秀英走了。",
         "家明 2/1, 秀英 2/1"},
        {"a phrase of manner holds no function character", "zh", "家明道：“好。”\n阿桂拉着家明的手说：“走。”",
         "家明 2/1"},
        {"the one spoken to", "zh", "家明道：“好。”\n秀英向家明道：“走。”", "家明 2/1"},
        {"a word for everyone", "zh", "人人都道：“好。”\n人人都笑了。", ""},
        {"an ordinal and a number", "zh", "“第二件，你要用功。”第二件最难。\n“三次，你都没来。”三次了。", ""},
        {"an adverb opening a clause", "zh", "他不敢抬头。勉强笑道：“好。”\n他勉强坐下。", ""},
        {"the form most mentions take names the entry", "zh",
         "林黛玉道：“是。”林黛玉走了。\n黛玉道：“好。”黛玉笑了。黛玉走了。", "黛玉 5/2 [林黛玉]"},
        // Japanese
        {"the subject of a speech verb", "ja", "「おはよう」と健一は言った。\n健一は笑った。", "健一 2/1"},
        {"a speech verb further on in the sentence", "ja", "「ケンイチ」とハンスは驚いた顔で言った。\nハンスが来た。",
         "ハンス 2/1"},
        {"another subject ends the sentence's reach", "ja", "健一は、母が叫んだ、その声を聞いた。健一は笑った。", ""},
        {"a kana honorific", "ja", "美咲さんが来た。美咲はピアノを弾いた。", "美咲 2/0"},
        {"a kanji honorific in the same run", "ja", "中村先生が来た。中村は本を読んだ。", "中村 2/0"},
        {"a kanji honorific after katakana", "ja", "ハンス君が来た。ハンスは笑った。", "ハンス 2/0"},
        {"a name inside a longer kanji word is no mention", "ja", "太郎さんが来た。桃太郎の話をした。太郎は笑った。",
         "太郎 2/0"},
        {"katakana words joined by a middle dot", "ja",
         "「はい」とシャーロック・ホームズは言った。\n「ええ」とホームズは言った。シャーロック・ホームズとホームズ。",
         "シャーロック・ホームズ 4/2 [ホームズ]"},
        {"a word for people", "ja", "「はい」と先生は言った。先生は笑った。", ""},
        {"a thing is absent with ない", "ja", "「はい」と健一は言った。健一は自信もなく答えた。自信がなかった。",
         "健一 2/2"},
        {"a quality joined by な to a noun", "ja", "正直は大事だと言った。正直な人だ。正直に話した。", ""},
        {"a word for a quality", "ja", "本当は違うと言った。本当だ。", ""},
        {"a number", "ja", "三回は多すぎると言った。三回も来た。", ""},
        // Korean
        {"the subject of a speech verb", "ko", "“가자.” 준호가 말했다.\n준호는 웃었다.", "준호 2/1"},
        {"words between the subject and the verb", "ko",
         "민수는 잠시 생각하다가 대답했다.\n민수는 또 생각하다가 말했다.", "민수 2/2"},
        {"particles follow the sound before them", "ko", "“안녕.” 수아가 말했다.\n수아 씨는 웃었다.\n수아도 웃었다.",
         "수아 3/1"},
        {"the familiar 이 after a final consonant", "ko", "“왜?” 지은이 물었다.\n지은이는 웃었다.\n지은이랑 갔다.",
         "지은 3/1"},
        {"an honorific as a word of its own", "ko", "지은 씨가 왔다. 지은은 웃었다.", "지은 2/0"},
        {"a one-syllable surname keeps its honorific", "ko", "박 선생님이 말했다. 박 선생님은 웃었다.",
         "박 선생님 2/1"},
        {"a call at the start of a quotation", "ko", "“민수야, 우산 챙겨라!”\n민수는 웃었다.", "민수 2/0"},
        {"a word ending like a call inside a line", "ko", "그건 학교야, 정말로.\n학교에 갔다.", ""},
        {"a word for people", "ko", "“가자.” 할머니가 말했다.\n할머니는 웃었다.", ""},
    };
    for (const Case& row : cases) {
        // The summaries are compared whole, so an extra name, a changed count, a different alias
        // or another order fails the row. EXPECT lets the remaining rows run, and the label tells
        // which rule broke.
        EXPECT_EQ(summary(extract(scenes_of(row.text), row.language)), row.characters)
            << row.label << " (" << row.language << ")";
    }
}

// The given name stands in the first and third scenes and the full name in the second, so the
// complete list of scenes can only come from the two forms together.
TEST(IdeographicNames, ListsTheScenesOfANameAndItsAliases) {
    const auto characters =
        extract(scenes_of("黛玉道：“好。”\n* * *\n林黛玉道：“是。”林黛玉走了。\n* * *\n黛玉笑了。"), "zh");
    // Stops the test here unless there is exactly one entry, since the lines below index the first
    // element.
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0].scene_ids, (std::vector<std::string>{"s0", "s1", "s2"}));
    EXPECT_EQ(characters[0].first_scene_id, "s0");
    EXPECT_EQ(characters[0].last_scene_id, "s2");
}

// Beside the capitalised names, and for the three languages only.
TEST(IdeographicNames, AreFoundForChineseJapaneseAndKorean) {
    // One text goes through all three calls, so the language argument alone accounts for the
    // different results.
    const auto scenes = scenes_of("“走吧。”秀英说。\n秀英点点头。\nShe met Anna, then saw Anna.");
    // Both names have two mentions, and 秀英 comes first in the text, yet Anna is expected first.
    // The comparison fixes that order too.
    EXPECT_EQ(summary(extract(scenes, "zh")), "Anna 2/0, 秀英 2/1");
    EXPECT_EQ(summary(extract(scenes, "en")), "Anna 2/0");
    // Without a language the result is the same as for English: the Chinese name is not looked
    // for.
    EXPECT_EQ(summary(extract(scenes, std::nullopt)), "Anna 2/0");
}

// The directory comes from a macro that the build must define. A file that cannot be opened gives
// an empty string here, without an error.
std::string read_story(const std::string& file) {
    std::ifstream in(std::string(PELMORA_TEST_DATA_DIR) + "/extractor/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A template because it is called with a vector, the names of one character, and with a set, the
// whole cast. The comparison is exact: 陈家明 does not match 家明 unless both are listed.
template <typename Names>
bool names_one_of(const ExtractedCharacter& character, const Names& names) {
    const auto listed = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // An alias is enough, so an entry counts as found even if its main name is not the expected
    // one. The caller checks the main name separately.
    return listed(character.canonical_name) || std::any_of(character.aliases.begin(), character.aliases.end(), listed);
}

// Short stories of eight to four scenes each, with their casts as a reader
// names them: every main character must be among the first entries, under
// the name the story mostly calls them by, and nearly every entry must name
// somebody of the cast.
TEST(IdeographicNames, FindsTheCastsOfStories) {
    struct Story {
        const char* file;
        const char* language;
        // Each with the names a reader uses, the one most used first.
        std::vector<std::vector<std::string>> main_characters;
        // These are not required to be found. They only keep their entries from being counted as
        // naming nobody.
        std::set<std::string> others;  // minor characters
    };
    const Story stories[] = {
        {"chinese_story.txt", "zh", {{"秀英", "林秀英"}, {"家明", "陈家明"}, {"阿桂"}, {"王先生"}, {"陈太太"}, {"林师傅"}},
         {"老周", "张妈", "李大夫", "刘太太"}},
        {"chinese_story2.txt", "zh", {{"云飞", "赵云飞", "赵少侠"}, {"如眉", "柳如眉", "柳姑娘"}, {"孙掌柜"}, {"黑三"},
          {"铁面人"}, {"周通"}},
         {"孙小六"}},
        {"chinese_story3.txt", "zh", {{"青云", "沈青云"}, {"素娥", "林素娥"}, {"沈老爷"}, {"周先生"}, {"春燕"},
          {"子安", "柳子安"}},
         {"王妈"}},
        {"japanese_story.txt", "ja", {{"健一", "山田", "山田健一", "ケンイチ"}, {"美咲", "佐藤美咲", "ミサキ"}, {"ハンス"},
          {"中村"}, {"田中"}},
         {}},
        {"korean_story.txt", "ko", {{"민수", "김민수"}, {"지은", "이지은"}, {"준호"}, {"박 선생님"}}, {"최 씨"}},
    };
    for (const Story& story : stories) {
        // Adds the file name to the failures reported in this round of the loop.
        SCOPED_TRACE(story.file);
        const auto characters = extract(scenes_of(read_story(story.file)), story.language);
        // Three entries are allowed per main character: six main characters give a window of 18,
        // four give 12. The minimum keeps the end of the range below inside the vector when fewer
        // entries were found.
        const std::size_t window = std::min(characters.size(), 3 * story.main_characters.size());
        const std::vector<ExtractedCharacter> first(characters.begin(), characters.begin() + window);
        for (const auto& names : story.main_characters) {
            const auto entry =
                std::find_if(first.begin(), first.end(), [&](const auto& c) { return names_one_of(c, names); });
            // A missing character is reported and the loop goes on, so one run shows all that are
            // missing. The entry is read only in the other branch, because the end iterator must
            // not be dereferenced.
            if (entry == first.end()) {
                ADD_FAILURE() << names.front() << " is not among the first " << window << ": " << summary(characters);
            } else {
                EXPECT_EQ(entry->canonical_name, names.front()) << summary(characters);
            }
        }
        // Joins the minor characters with all names of the main ones, so an entry under any known
        // form counts as somebody.
        std::set<std::string> cast = story.others;
        for (const auto& names : story.main_characters) cast.insert(names.begin(), names.end());
        const auto nobody = std::count_if(first.begin(), first.end(), [&](const auto& c) { return !names_one_of(c, cast); });
        // At most a tenth of the window may name nobody, and multiplying avoids rounding: a window
        // of 18 allows one such entry, since 20 is more than 18, and a window below 10 allows
        // none. The cast keeps both sides signed, as count_if returns a signed number.
        EXPECT_LE(nobody * 10, static_cast<long>(window)) << "entries naming nobody: " << summary(characters);
        // Printed for passing stories as well, so that shifts in order or counts can be seen
        // before they break a limit.
        std::cout << story.file << ": " << summary(characters) << "\n";
    }
}

}  // namespace
}  // namespace pelmora::extractor
