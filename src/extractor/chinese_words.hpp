// What the finder of Chinese names knows of the language, in one place: the
// lengths it allows, each with the reason for its value, and the words that
// stand around names or look like them. Only chinese_names.cpp reads it.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelmora::extractor::chinese {

// A name is a given name of two characters or a surname with one or two:
// a single character is a surname or a word, never a name the text uses
// alone, and a longer run is a name with a phrase.
inline constexpr std::size_t kShortestName = 2;
inline constexpr std::size_t kLongestName = 3;
// A name of three and a phrase of manner of two ("铁面人沉声道"); a longer
// run before a speech verb is a clause, not a speaker.
inline constexpr std::size_t kLongestRunBeforeVerb = 5;
// Phrases of manner no table lists are mostly a verb and its object of one
// character each ("沉声", "起身", "拱手").
inline constexpr std::size_t kMannerPhrase = 2;

// Particles, pronouns, demonstratives, numbers, prepositions, adverbs and
// the verbs of seeing and saying that stand around names.
inline constexpr std::u32string_view kFunctionCharacters =
    U"的了着过是在有和与及同跟把被给让请对从往到就才都也又还再便却只但而并已将这那哪些个一两几每各某此其"
    U"我你您他她它们谁什么呢吗吧啊呀哦嗯得地不没别很最更见看听想说道问答喊叫时话且";

inline constexpr std::u32string_view kPronouns = U"我你您他她它们谁";

// Where a sentence or a line of narration begins: a speaker named there is
// the subject of the speech verb, while after a comma the run before the
// verb is as often a phrase of manner ("，咬牙道") as a name.
inline constexpr std::u32string_view kSentenceStarts = U"。！？!?；…”」』\n";

inline constexpr std::u32string_view kSpeechVerbs = U"说道问答喊叫";

// Prepositions that name the one spoken to: "宝玉向贾母道" is 宝玉's line.
inline constexpr std::u32string_view kToWhom = U"对向朝冲";

// What stands between a speaker and the speech verb, and so ends the name
// before it: words of manner ("宝玉笑道", "家明回答说", "阿桂小声说"), and
// the adverbs and conjunctions that tie the speech to what went before
// ("贾政因说道", "士隐乃说", "贾蓉先笑道", "王先生忽然说"). Longer entries
// first.
inline constexpr std::u32string_view kMannerWords[] = {
    U"大声", U"小声", U"低声", U"高声", U"轻声", U"冷笑", U"微笑", U"大笑", U"含笑", U"陪笑", U"赔笑",
    U"连忙", U"赶忙", U"急忙", U"忽然", U"突然", U"然后", U"于是", U"随即", U"立刻", U"马上", U"赶紧",
    U"继续", U"终于", U"只好", U"点点头", U"点头", U"摇头", U"低头", U"抬头", U"回头", U"叹气", U"哈哈",
    U"嘿嘿", U"呵呵", U"笑", U"忙", U"又", U"也", U"便", U"就", U"都", U"只", U"才", U"却", U"还",
    U"回", U"问", U"说", U"答", U"喊", U"叫", U"接", U"急", U"哭", U"叹", U"骂", U"嚷", U"劝", U"应",
    U"喝", U"怒", U"念", U"去", U"来", U"胡", U"因", U"乃", U"先", U"遂", U"亦", U"仍", U"即", U"复",
    U"竟", U"方", U"反", U"倒", U"偏", U"忽", U"早", U"连", U"啐", U"嗔", U"惊", U"恨", U"赞", U"叱"};

// Words that open a sentence before its subject: "后来老周说", "次日宝玉道",
// "因宝玉说".
inline constexpr std::u32string_view kOpeners[] = {
    U"后来", U"原来", U"然而", U"不过", U"可是", U"但是", U"所以", U"因此", U"因而", U"故此", U"其实",
    U"最后", U"如今", U"现在", U"今天", U"明天", U"昨天", U"今日", U"明日", U"昨日", U"次日", U"当日",
    U"当时", U"彼时", U"当下", U"登时", U"须臾", U"少时", U"半日", U"良久", U"霎时", U"即刻", U"忽然",
    U"突然", U"于是", U"然后", U"随后", U"顿时", U"因",   U"乃",   U"遂"};

// Where something stands, written onto the word after it: "这里宝玉道",
// "屋里宝玉道". One opens the run ("里宝玉"), or follows a noun of one
// character ("屋里", "门外"); none of them is a surname, save "上" in
// "上官".
inline constexpr std::u32string_view kLocativesOpening = U"里裏内外旁中下上";
inline constexpr std::u32string_view kLocativesAfterNoun = U"里裏内外";
inline constexpr std::u32string_view kSurnameOfLocative = U"上官";

// Titles written after a surname or a given name.
inline constexpr std::u32string_view kTitles[] = {U"先生", U"太太", U"夫人", U"小姐", U"姑娘", U"少爷",
                                                  U"老爷", U"公子", U"大人", U"师傅", U"大夫", U"掌柜"};

// Words of kinship a given name takes ("秀英姐"); after a single character
// they make a word ("表哥"), so they are only taken off a name.
inline constexpr std::u32string_view kKinshipEndings = U"哥姐弟妹叔婶伯姨嫂爷";

// Characters that open a title as a word of their own ("老太太", "小姐"),
// never as a surname.
inline constexpr std::u32string_view kNotSurnames = U"老小大太此该贵令尊众诸本新旧上下一二三四五六七八九十";

// Words for people that are no names, everyone among them, and the places
// speech comes from.
inline constexpr std::u32string_view kPersonWords[] = {
    U"大家", U"自己", U"别人", U"众人", U"人们", U"旁人", U"有人", U"二人", U"三人", U"老人", U"孩子",
    U"女孩", U"男孩", U"丫头", U"丫鬟", U"小厮", U"婆子", U"父亲", U"母亲", U"爸爸", U"妈妈", U"哥哥",
    U"姐姐", U"弟弟", U"妹妹", U"儿子", U"女儿", U"丈夫", U"妻子", U"朋友", U"客人", U"主人", U"老师",
    U"学生", U"医生", U"大哥", U"大姐", U"少年", U"青年", U"男人", U"女人", U"老头", U"老太太", U"老婆",
    U"老板", U"伙计", U"心里", U"嘴里", U"口中", U"女子", U"男子", U"汉子", U"大汉", U"老者", U"人家",
    U"对方", U"各位", U"诸位", U"老子", U"本人", U"在下", U"小人", U"奴才", U"老身", U"贫僧", U"大伙",
    U"俗话", U"常言", U"古人", U"老话", U"客官", U"小子", U"好小子", U"师父", U"大叔", U"大婶", U"大娘",
    U"阿姨", U"叔叔", U"伯伯", U"爷爷", U"奶奶", U"姥姥", U"外婆", U"兄弟", U"老兄", U"同志", U"孩子们",
    U"众位", U"诸人", U"大众", U"各人", U"众生", U"下人"};

// A character that, doubled, means "every": "人人", "个个", "家家", "事事".
// Doubled names take other characters ("婷婷", "丹丹").
inline constexpr std::u32string_view kEveryWhenDoubled = U"人个家户天日年月时事处样件位次回句";

// Adverbs that open a clause with no subject before a speech verb
// ("。勉强笑道"), where a name would stand.
inline constexpr std::u32string_view kAdverbs[] = {
    U"勉强", U"悄悄", U"慢慢", U"轻轻", U"默默", U"淡淡", U"冷冷", U"缓缓", U"连连", U"频频", U"暗暗",
    U"渐渐", U"偷偷", U"匆匆", U"急急", U"仍旧", U"依旧", U"方才", U"刚才", U"半晌", U"良久", U"登时",
    U"当下", U"正色", U"随口", U"顺口", U"索性", U"故意", U"特意", U"亲自", U"齐声", U"同声", U"再三",
    U"笑嘻嘻", U"笑吟吟", U"笑眯眯", U"气冲冲", U"怒冲冲", U"恨恨", U"忙忙", U"连声"};

// Words that count things after a numeral ("三次", "第二件").
inline constexpr std::u32string_view kCounters = U"个件位次回天年日月句声步样种条本封场层间家杯碗斤遍番顿下";

// A run that ends in a place word says where the words come from ("信上说",
// "电话里说").
inline constexpr std::u32string_view kPlaceEndings = U"上里中";

}  // namespace pelmora::extractor::chinese
