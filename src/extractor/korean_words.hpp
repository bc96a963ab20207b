// What the finder of Korean names knows of the language, in one place: its
// limits, each with the reason for its value, the particles written onto
// words and the words that stand around names or look like them. Only
// korean_names.cpp reads it.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelmora::extractor::korean {

// A name of one syllable is a surname, which stands only with its
// honorific ("박 선생님"); a given name and a surname take four at most.
inline constexpr std::size_t kShortestName = 2;
inline constexpr std::size_t kLongestName = 4;
// How many words may stand between a subject and its speech verb: a
// phrase of manner ("잠시 생각하다가"), not a second clause.
inline constexpr std::size_t kWordsBeforeVerb = 3;

struct Particle {
    std::u32string_view text;
    bool after_consonant = false;  // written only after a final consonant
    bool marks_subject = false;
};

// Longer particles first, so that "에게서" is taken whole. "다가" ends a
// verb ("생각하다가"), never a subject.
inline constexpr Particle kParticles[] = {
    {U"에게서"}, {U"한테서"}, {U"께서는", false, true}, {U"에게는"}, {U"에게도"}, {U"한테는"},
    {U"이라고", true}, {U"께서", false, true}, {U"다가"}, {U"에게"}, {U"한테"}, {U"이랑", true},
    {U"하고"}, {U"처럼"}, {U"보다"}, {U"까지"}, {U"부터"}, {U"조차"}, {U"마저"}, {U"이야", true},
    {U"으로", true}, {U"라고"}, {U"이", true, true}, {U"가", false, true}, {U"은", true, true},
    {U"는", false, true}, {U"도", false, true}, {U"을", true}, {U"를"}, {U"과", true}, {U"와"},
    {U"아", true}, {U"야"}, {U"랑"}, {U"로"}, {U"의"}, {U"만"}, {U"에"}, {U"께"}, {U"네"}};

inline constexpr std::u32string_view kSpeechVerbs[] = {U"말했다", U"물었다", U"대답했다", U"소리쳤다", U"외쳤다",
                                                U"속삭였다", U"중얼거렸다", U"말했습니다", U"물었습니다",
                                                U"대답했습니다"};

// Honorifics and titles written as words of their own after a name.
inline constexpr std::u32string_view kHonorifics[] = {U"씨", U"님", U"군", U"양", U"선생", U"선생님"};

inline constexpr std::u32string_view kOpeningQuotes = U"“\"‘'「『";
inline constexpr std::u32string_view kAfterCall = U",.!?…”\"’'」』~";

// Words for people that are no names, and words that a call at the start
// of a line can look like ("아니야", "어디야").
inline constexpr std::u32string_view kPersonWords[] = {
    U"그녀", U"그들", U"우리", U"너희", U"저희", U"당신", U"자네", U"자기", U"모두", U"다들", U"누구",
    U"누군가", U"아무", U"아무도", U"사람", U"아이", U"남자", U"여자", U"소년", U"소녀", U"노인", U"친구",
    U"학생", U"선생", U"선생님", U"할머니", U"할아버지", U"어머니", U"아버지", U"엄마", U"아빠", U"언니",
    U"오빠", U"누나", U"동생", U"아저씨", U"아주머니", U"아줌마", U"할미", U"아들", U"부모님", U"어디",
    U"여기", U"저기", U"거기", U"아니", U"이거", U"그거", U"저거", U"진짜", U"정말", U"무엇", U"이것",
    U"그것", U"아가"};

}  // namespace pelmora::extractor::korean
