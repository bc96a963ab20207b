// rtf::strip over a table of RTF snippets: paragraphs, escapes, code pages,
// Unicode escapes with their fallbacks, and groups that hold no prose.
#include <gtest/gtest.h>

#include <string>

#include "parser/rtf/rtf_text.hpp"

namespace pelmora::parser::rtf {
namespace {

// Each row pairs an RTF snippet with the plain text that strip must return, and GoogleTest runs
// every row as a test of its own. The row's name does double duty: it is printed when a case fails
// and, with its punctuation replaced, becomes part of the test's name. Adding a row to the table
// is enough to add a test.
struct StripCase {
    const char* name;
    std::string input;
    std::string expected;
};

const StripCase kStripCases[] = {
    // Paragraphs and lines
    {"font table skipped, par splits lines", R"({\rtf1\ansi{\fonttbl\f0 Helvetica;}\f0\fs24 Hello\par World})",
     "Hello\nWorld"},
    {"runs of blank paragraphs fold into one", R"(A\par\par\par B)", "A\n\nB"},
    {"leading and trailing blank lines vanish", R"(\par\par  A \par\par)", "A"},
    {"backslash then line feed is a paragraph", "One.\\\nTwo.", "One.\nTwo."},
    {"backslash then CR LF is one paragraph", "One.\\\r\nTwo.", "One.\nTwo."},
    {"bare line breaks join like nothing", "One\r\nTwo", "OneTwo"},
    {"line and page break lines", R"(a\line b\page c)", "a\nb\nc"},
    {"tab at the start of a line is trimmed", R"(\tab Start)", "Start"},
    {"tab inside a line stays", R"(A\tab B)", "A\tB"},
    {"macOS paragraphs as TextEdit writes them",
     "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}\n"
     "{\\colortbl;\\red255\\green255\\blue255;}\n\\pard\\tx560\\pardirnatural\n\\f0\\fs24 \\cf0 First line.\\\n"
     "Second line.\\\n\\\nAfter a blank line.}",
     "First line.\nSecond line.\n\nAfter a blank line."},

    // Hexadecimal escapes in the document's code page
    {"e acute in the default code page", R"(Caf\'e9)", "Café"},
    {"curly quotes and an em dash from Windows-1252", R"(\'93Hi\'94 \'97 done)", "“Hi” — done"},
    {"declared Cyrillic code page", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", "Привет"},
    {"double-byte Shift-JIS character", R"({\rtf1\ansi\ansicpg932 \'82\'a0})", "あ"},
    {"non-hex digits give nothing and use four characters", R"(a\'zzb)", "ab"},
    {"plus sign and a digit give nothing", R"(a\'+9b)", "ab"},
    {"truncated escape at the end", R"(a\')", "a"},
    {"one character after the apostrophe stays text", R"(a\'e)", "ae"},

    // Unicode escapes and their fallbacks
    {"fallback question mark skipped", R"(\u8212?)", "—"},
    {"fallback hex escape skipped", R"(\u8212\'97 end)", "— end"},
    {"uc0 has no fallback", R"(\uc0\u8220 Hi)", "“Hi"},
    {"uc2 skips two fallback units", R"(\uc2\u8220\'81\'40Hi)", "“Hi"},
    {"uc holds only for its group", R"({\uc0\u8220 }\u8221?x)", "“”x"},
    {"closing brace ends the fallback", R"({\u8212}x)", "—x"},
    {"negative value wraps to the private use area", R"(\u-4064?x)", "\xEF\x80\xA0x"},
    {"surrogate pair written as two escapes", R"(\u-10179?\u-8704?!)", "😀!"},
    {"lone surrogate half dropped", R"(\u-10179?x)", "x"},
    {"minus inside the number gives nothing", R"(\u12-3?x)", "x"},
    {"fallback of a backslash and a two-byte character", "\\u8212\\\xC3\xA9x", "—x"},
    {"ul and ulnone are control words", R"(\ul word\ulnone)", "word"},

    // Groups without prose
    {"starred destination", R"({\*\generator Writer 1.0;}Text)", "Text"},
    {"escaped brace inside a skipped group", R"({\info{\title a \{ b}}Text)", "Text"},
    {"nested destinations inside a skipped group", R"({\header{\b bold {\i x}}}After)", "After"},
    {"picture inside a starred group", R"({\*\shppict{\pict{\*\blipuid 1}89504e47}}Text)", "Text"},
    {"footnote and stylesheet", R"(A{\footnote note}{\stylesheet{\s0 Normal;}} B)", "A B"},
    {"Scrivener inline annotation",
     R"(Before {\Scrv_annot \color={\R=1.0\G=0.0\B=0.0} \text=a note\end_Scrv_annot}after.)", "Before after."},

    // Control symbols and stray input
    {"escaped braces and backslash", R"(\{a\}\\)", "{a}\\"},
    {"no-break space, soft hyphen, non-breaking hyphen", R"(a\~b\-c\_d)", "a\u00A0b\u00ADc\u2011d"},
    {"backslash then space is consumed", R"(a\ b)", "ab"},
    {"backslash then punctuation keeps the mark", R"(a\.b)", "a.b"},
    {"unbalanced braces", "}}}a{{", "a"},
    {"trailing backslash", "a\\", "a"},
    {"character written directly", "{\\rtf1 \xC3\xA9t\xC3\xA9}", "été"},
    {"empty input", "", ""},
    {"text without markup is trimmed", "  plain text  ", "plain text"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StripCase. Without it a failure would show the row as raw bytes.
void PrintTo(const StripCase& test_case, std::ostream* out) { *out << test_case.name; }

// The fixture holds no state; it only ties the parameter type to the suite.
class RtfStripTest : public ::testing::TestWithParam<StripCase> {};

// The comparison is exact, so the trimming at both ends of the text is checked by every row as
// well.
TEST_P(RtfStripTest, GivesPlainText) { EXPECT_EQ(strip(GetParam().input), GetParam().expected); }

// ValuesIn copies the rows, and the lambda names each test in place of the default running index.
INSTANTIATE_TEST_SUITE_P(Cases, RtfStripTest, ::testing::ValuesIn(kStripCases),
                         [](const ::testing::TestParamInfo<StripCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once in the suite. "uc0 has no fallback" becomes
                             // "uc0_has_no_fallback", so two rows whose names differ only in
                             // punctuation would clash.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can hold for bytes outside ASCII.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace pelmora::parser::rtf
