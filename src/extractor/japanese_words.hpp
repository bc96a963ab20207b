// What the finder of Japanese names knows of the language, in one place:
// its limits, each with the reason for its value, and the words that stand
// around names or look like them. Only japanese_names.cpp reads it.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelmora::extractor::japanese {

// A single kanji or katakana is a word ("母", "駅") far more often than a
// name.
inline constexpr std::size_t kShortestName = 2;
// How far after its subject a speech verb may stand in the sentence: a
// phrase of manner ("驚いた顔で") fits, a second clause does not.
inline constexpr std::size_t kSpeechReach = 16;

inline constexpr std::u32string_view kKanaHonorifics[] = {U"さん", U"さま", U"くん", U"ちゃん"};
inline constexpr std::u32string_view kKanjiHonorifics[] = {U"先生", U"様", U"君", U"殿", U"氏"};
inline constexpr std::u32string_view kSubjectParticles = U"はがも";
// Where a subject's sentence, or its clause, ends.
inline constexpr std::u32string_view kClauseEnds = U"。！？!?「」『』\n";
inline constexpr std::u32string_view kSpeechVerbs[] = {
    U"言った",     U"云った",     U"聞いた",     U"訊いた",     U"尋ねた",     U"答えた",
    U"叫んだ",     U"呟いた",     U"囁いた",     U"言いました", U"聞きました", U"訊きました",
    U"尋ねました", U"答えました", U"叫びました"};

// Only things are absent with ない ("元気がない", "元気もなく"); a person
// is absent with いない. Not the ない of a verb written in kana ("ないた",
// "ないて": cried) nor "なくした" (lost).
inline constexpr std::u32string_view kAbsentParticles = U"がも";
inline constexpr std::u32string_view kAbsent[] = {U"なかった", U"ない", U"なく"};
inline constexpr std::u32string_view kNotAbsentAfterNai = U"たて";
inline constexpr char32_t kNotAbsentAfterNaku = U'し';
// The な that joins a quality to the noun after it ("元気な子"): a name
// never takes it.
inline constexpr char32_t kAttributive = U'な';

// Words for people that are no names, everyone among them.
inline constexpr std::u32string_view kPersonWords[] = {
    U"彼女", U"自分", U"先生", U"二人", U"三人", U"祖母", U"祖父", U"母親", U"父親", U"兄弟", U"姉妹",
    U"主人", U"老人", U"少年", U"少女", U"青年", U"子供", U"友達", U"友人", U"仲間", U"相手", U"医者",
    U"店主", U"生徒", U"学生", U"男性", U"女性", U"全員", U"一同", U"家族", U"皆様", U"私達", U"僕達",
    U"夫人", U"婦人", U"紳士", U"老婆", U"旦那", U"奥様", U"ママ", U"パパ", U"人々", U"各自"};

// Qualities, adverbs and words of time that stand as the subject or the
// topic of a quoted clause ("本当は違うと言った", "元気が出たと言った",
// "今日は休みだと言った").
inline constexpr std::u32string_view kQualities[] = {
    U"元気", U"大丈夫", U"本当", U"平気", U"無理", U"心配", U"無事", U"大変", U"残念", U"勝手",
    U"仕方", U"一緒",   U"結構", U"全部", U"実際", U"普通", U"大切", U"必要", U"今日", U"昨日",
    U"明日", U"今朝",   U"今夜", U"今晩", U"今度", U"今年", U"去年", U"来年", U"毎日", U"最近",
    U"最初", U"最後",   U"以前", U"将来"};

// Words that count things after a numeral ("三回", "第二章").
inline constexpr std::u32string_view kCounters = U"人回度本枚匹階年日月時分秒歳冊台個番件章";

}  // namespace pelmora::extractor::japanese
