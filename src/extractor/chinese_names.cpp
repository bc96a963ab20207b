// Chinese writes no spaces, so a name is told from the words around it by
// function characters (的, 了, 是, 把, 他, 说, …), which seldom stand in a
// name: the run of other characters that opens a sentence before a speech
// verb is a name, and so is a surname before a title ("王先生") and a run
// called at the start of a quotation. Names are two or three characters
// long. Once known, a name is counted wherever it is written, the longest
// known name first, since nothing but the names themselves marks where
// they begin.
#include "common/code_point_classes.hpp"
#include "extractor/ideographic_rules.hpp"

namespace pelmora::extractor {
namespace {

constexpr std::size_t kShortestName = 2;
constexpr std::size_t kLongestName = 3;
// A longer run before a speech verb is a name and a phrase of two
// characters that no table lists ("铁面人沉声道", "云飞拱手道").
constexpr std::size_t kLongestRunBeforeVerb = 5;
constexpr std::size_t kMannerPhrase = 2;

// Particles, pronouns, demonstratives, numbers, prepositions, adverbs and
// the verbs of seeing and saying that stand around names.
constexpr std::u32string_view kFunctionCharacters =
    U"的了着过是在有和与及同跟把被给让请对从往到就才都也又还再便却只但而并已将这那哪些个一两几每各某此其"
    U"我你您他她它们谁什么呢吗吧啊呀哦嗯得地不没别很最更见看听想说道问答喊叫时话且";

constexpr std::u32string_view kPronouns = U"我你您他她它们谁";

// Where a sentence or a line of narration begins: a speaker named there is
// the subject of the speech verb, while after a comma the run before the
// verb is as often a phrase of manner ("，咬牙道") as a name.
constexpr std::u32string_view kSentenceStarts = U"。！？!?；…”」』\n";

constexpr std::u32string_view kSpeechVerbs = U"说道问答喊叫";

// What stands between a speaker and the speech verb: "宝玉笑道", "老周忙说",
// "家明回答说", "阿桂小声说", "王先生忽然说". Longer entries first.
constexpr std::u32string_view kMannerWords[] = {
    U"大声", U"小声", U"低声", U"高声", U"轻声", U"冷笑", U"微笑", U"大笑", U"连忙", U"赶忙", U"急忙",
    U"忽然", U"突然", U"然后", U"于是", U"随即", U"立刻", U"马上", U"赶紧", U"继续", U"终于", U"只好",
    U"点点头", U"点头", U"摇头", U"低头", U"抬头", U"回头", U"叹气", U"哈哈", U"嘿嘿", U"呵呵", U"笑",   U"忙",
    U"又",   U"也",   U"便",   U"就",   U"都",   U"只",   U"才",   U"却",   U"还",   U"回",   U"问",
    U"说",   U"答",   U"喊",   U"叫",   U"接",   U"急",   U"哭",   U"叹",   U"骂",   U"嚷",   U"劝",
    U"应",   U"喝",   U"怒",   U"念",   U"去",   U"来",   U"胡"};

// Words that open a sentence before its subject: "后来老周说".
constexpr std::u32string_view kOpeners[] = {U"后来", U"原来", U"然而", U"不过", U"可是", U"但是", U"所以",
                                            U"因此", U"其实", U"最后", U"如今", U"现在", U"今天", U"明天",
                                            U"昨天", U"忽然", U"突然", U"于是", U"然后", U"随后", U"顿时"};

// Titles written after a surname or a given name.
constexpr std::u32string_view kTitles[] = {U"先生", U"太太", U"夫人", U"小姐", U"姑娘", U"少爷",
                                           U"老爷", U"公子", U"大人", U"师傅", U"大夫", U"掌柜"};

// Words of kinship a given name takes ("秀英姐"); after a single character
// they make a word ("表哥"), so they are only taken off a name.
constexpr std::u32string_view kKinshipEndings = U"哥姐弟妹叔婶伯姨嫂爷";

// Characters that open a title as a word of their own ("老太太", "小姐"),
// never as a surname.
constexpr std::u32string_view kNotSurnames = U"老小大太此该贵令尊众诸本新旧上下一二三四五六七八九十";

// Words for people that are no names, and the places speech comes from.
constexpr std::u32string_view kPersonWords[] = {
    U"大家", U"自己", U"别人", U"众人", U"人们", U"旁人", U"有人", U"二人", U"三人", U"老人", U"孩子",
    U"女孩", U"男孩", U"丫头", U"丫鬟", U"小厮", U"婆子", U"父亲", U"母亲", U"爸爸", U"妈妈", U"哥哥",
    U"姐姐", U"弟弟", U"妹妹", U"儿子", U"女儿", U"丈夫", U"妻子", U"朋友", U"客人", U"主人", U"老师",
    U"学生", U"医生", U"大哥", U"大姐", U"少年", U"青年", U"男人", U"女人", U"老头", U"老太太", U"老婆",
    U"老板", U"伙计", U"心里", U"嘴里", U"口中", U"女子", U"男子", U"汉子", U"大汉", U"老者", U"人家",
    U"对方", U"各位", U"诸位", U"老子", U"本人", U"在下", U"小人", U"奴才", U"老身", U"贫僧", U"大伙",
    U"俗话", U"常言", U"古人", U"老话", U"客官", U"小子", U"好小子", U"师父", U"大叔", U"大婶", U"大娘",
    U"阿姨", U"叔叔", U"伯伯", U"爷爷", U"奶奶", U"姥姥", U"外婆", U"兄弟", U"老兄", U"同志", U"孩子们"};

// A run that ends in a place word says where the words come from ("信上说",
// "电话里说").
constexpr std::u32string_view kPlaceEndings = U"上里中";

bool is_latin_letter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'\uFF21' && c <= U'\uFF3A') ||
           (c >= U'\uFF41' && c <= U'\uFF5A');
}

// Ideographs other than function characters, and Latin letters ("阿Q").
bool is_name_character(char32_t c) {
    if (kFunctionCharacters.find(c) != std::u32string_view::npos) return false;
    return is_han(c) || is_latin_letter(c);
}

// A speech verb at `verb` that ends its word: "说：", "道“", "问。", "说了，".
bool is_speech_verb_at(const IdeographicText& text, std::size_t verb) {
    if (kSpeechVerbs.find(text.at(verb)) == std::u32string_view::npos) return false;
    std::size_t next = verb + 1;
    if (text.at(next) == U'了') ++next;
    return next >= text.size() || !is_letter(text.at(next));
}

// Where the speaker's name ends, before the words of manner that follow it.
std::size_t skip_manner_words(const IdeographicText& text, std::size_t end) {
    for (bool skipped = true; skipped;) {
        skipped = false;
        for (std::u32string_view word : kMannerWords) {
            if (end > word.size() && text.ends_at(end, word)) {
                end -= word.size();
                skipped = true;
                break;
            }
        }
    }
    return end;
}

std::u32string_view title_ending(std::u32string_view name) {
    for (std::u32string_view title : kTitles) {
        if (name.ends_with(title)) return title;
    }
    return {};
}

// A given name before a title is the name ("家明少爷": "家明"); a surname
// keeps its title ("王先生"). Empty for a title alone.
std::u32string_view without_title(std::u32string_view run) {
    const std::u32string_view title = title_ending(run);
    if (title.empty()) {
        const bool kin = run.size() > kShortestName && kKinshipEndings.find(run.back()) != std::u32string_view::npos;
        return kin ? run.substr(0, run.size() - 1) : run;
    }
    const std::u32string_view before = run.substr(0, run.size() - title.size());
    if (before.empty()) return {};
    if (before.size() > 1) return before;
    return kNotSurnames.find(before.front()) == std::u32string_view::npos ? run : std::u32string_view{};
}

// The name that a run of name characters before a speech verb stands for,
// or nothing.
std::u32string_view as_name(std::u32string_view run) {
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (std::u32string_view opener : kOpeners) {
            if (run.starts_with(opener)) {
                run.remove_prefix(opener.size());
                stripped = true;
            }
        }
    }
    if (!run.empty() && kPlaceEndings.find(run.back()) != std::u32string_view::npos) return {};
    run = without_title(run);
    if (run.size() > kLongestName) run = without_title(run.substr(0, run.size() - kMannerPhrase));
    if (run.size() < kShortestName || run.size() > kLongestName || is_one_of(run, kPersonWords)) return {};
    return run;
}

// The whole run of name characters that ends at `end`, when it is short
// enough to start with a name.
std::u32string_view run_ending_at(const IdeographicText& text, std::size_t end) {
    std::size_t begin = end;
    while (begin > 0 && is_name_character(text.at(begin - 1))) {
        if (end - --begin > kLongestRunBeforeVerb) return {};
    }
    return std::u32string_view(text.characters).substr(begin, end - begin);
}

// Whether the run that begins at `begin` opens its sentence, with nothing
// but function characters other than pronouns before it ("。只见宝玉").
bool opens_sentence(const IdeographicText& text, std::size_t begin) {
    for (; begin > 0; --begin) {
        const char32_t before = text.at(begin - 1);
        if (kSentenceStarts.find(before) != std::u32string_view::npos) return true;
        if (kFunctionCharacters.find(before) == std::u32string_view::npos ||
            kPronouns.find(before) != std::u32string_view::npos) {
            return false;
        }
    }
    return true;
}

// A name called at the start of a quotation: followed by "你" or "您"
// ("“孔乙己，你脸上……”"), or alone before the speaker is named
// ("“林师傅，”家明说").
std::u32string_view called_name(const IdeographicText& text, std::size_t quote) {
    if (text.at(quote) != U'“' && text.at(quote) != U'「') return {};
    std::size_t end = quote + 1;
    while (is_name_character(text.at(end))) {
        if (++end - quote > kLongestRunBeforeVerb) return {};
    }
    if (text.at(end) != U'，') return {};
    const char32_t after = text.at(end + 1);
    if (after != U'你' && after != U'您' && after != U'”' && after != U'」') return {};
    const std::u32string_view name = without_title(std::u32string_view(text.characters).substr(quote + 1, end - quote - 1));
    if (name.size() < kShortestName || name.size() > kLongestName) return {};
    if (is_one_of(name, kPersonWords) || is_one_of(name, kOpeners)) return {};
    return name;
}

void collect_evidence(const IdeographicText& text, NameEvidence& evidence) {
    for (std::size_t position = 0; position < text.size(); ++position) {
        if (is_speech_verb_at(text, position)) {
            const std::u32string_view run = run_ending_at(text, skip_manner_words(text, position));
            const std::u32string_view name = as_name(run);
            if (!name.empty() && opens_sentence(text, static_cast<std::size_t>(run.data() - text.characters.data()))) {
                ++evidence[std::u32string(name)];
            }
            continue;
        }
        if (const std::u32string_view name = called_name(text, position); !name.empty()) {
            ++evidence[std::u32string(name)];
        }
        // A surname and its title, as a run of their own: "见王先生来了".
        for (std::u32string_view title : kTitles) {
            if (!text.has_at(position, title) || position == 0) continue;
            if (position >= 2 && is_name_character(text.at(position - 2))) continue;
            const std::u32string_view name = as_name(
                std::u32string_view(text.characters).substr(position - 1, 1 + title.size()));
            if (!name.empty() && is_name_character(name.front())) ++evidence[std::u32string(name)];
        }
    }
}

void count_mentions(const IdeographicText& text, const KnownNames& names, SceneTally& tally) {
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t length = names.longest_at(text, position);
        if (length == 0) {
            ++position;
            continue;
        }
        ++tally[text.slice(position, position + length)].mentions;
        position += length;
    }
}

// The speaker named before a speech verb: a known name that ends where the
// words of manner begin, or before a title, a word of kinship or a phrase
// of manner ("家明少爷说", "秀英姐说", "铁面人沉声道").
void count_attributions(const IdeographicText& text, const KnownNames& names, SceneTally& tally) {
    for (std::size_t position = 0; position < text.size(); ++position) {
        if (!is_speech_verb_at(text, position)) continue;
        const std::size_t end = skip_manner_words(text, position);
        const std::u32string_view before = std::u32string_view(text.characters).substr(0, end);
        std::size_t ends[] = {end, end - title_ending(before).size(), end, end};
        if (!before.empty() && kKinshipEndings.find(before.back()) != std::u32string_view::npos) ends[2] = end - 1;
        if (end >= kMannerPhrase) ends[3] = end - kMannerPhrase;
        for (std::size_t name_end : ends) {
            if (const std::size_t length = names.longest_ending_at(text, name_end)) {
                ++tally[text.slice(name_end - length, name_end)].dialogue;
                break;
            }
        }
    }
}

}  // namespace

const IdeographicRules& chinese_name_rules() {
    static const IdeographicRules rules{collect_evidence, count_mentions, count_attributions};
    return rules;
}

}  // namespace pelmora::extractor
