// Word boundaries by the White_Space property. An ill-formed sequence is no
// white space: it belongs to a word.
#include "common/words.hpp"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <limits>

#include "common/code_point_classes.hpp"
#include "common/utf8_decoding.hpp"

namespace pelmora {
namespace {

// A letter (or a letter-like number such as "〇") of the Han, Hiragana or
// Katakana script, by Script_Extensions, so that marks shared by the
// Japanese scripts ("ー", "々") count too; their punctuation does not.
bool is_cjk_word_character(int32_t code_point) {
    if (code_point < 0x2E80) return false;  // below the CJK radicals, nothing is
    const int32_t category_mask = U_GET_GC_MASK(code_point);
    if ((category_mask & (U_GC_L_MASK | U_GC_NL_MASK)) == 0) return false;
    return uscript_hasScript(code_point, USCRIPT_HAN) || uscript_hasScript(code_point, USCRIPT_HIRAGANA) ||
           uscript_hasScript(code_point, USCRIPT_KATAKANA);
}

bool is_letter_or_digit(int32_t code_point) {
    if (code_point < 0) return false;
    if (code_point < 0x80) {
        return (code_point >= 'a' && code_point <= 'z') || (code_point >= 'A' && code_point <= 'Z') ||
               (code_point >= '0' && code_point <= '9');
    }
    return u_isalnum(code_point) != 0;
}

uint32_t saturated(uint64_t words) {
    return static_cast<uint32_t>(std::min<uint64_t>(words, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    constexpr std::size_t kNoWord = std::string_view::npos;
    std::size_t word_begin = kNoWord;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t char_begin = offset;
        const bool white = is_white_space(next_code_point(text, offset));
        if (white && word_begin != kNoWord) {
            words.push_back(text.substr(word_begin, char_begin - word_begin));
            word_begin = kNoWord;
        } else if (!white && word_begin == kNoWord) {
            word_begin = char_begin;
        }
    }
    if (word_begin != kNoWord) words.push_back(text.substr(word_begin));
    return words;
}

uint32_t count_words(std::string_view text) {
    uint64_t words = 0;
    bool in_word = false;
    for (std::size_t offset = 0; offset < text.size();) {
        if (is_white_space(next_code_point(text, offset))) {
            in_word = false;
        } else if (!in_word) {
            in_word = true;
            ++words;
        }
    }
    return saturated(words);
}

uint32_t count_manuscript_words(std::string_view text) {
    uint64_t words = 0;
    bool in_run = false;
    bool run_after_space = true;  // the run began at the start of the text or after white space
    bool run_has_letter = false;
    const auto end_run = [&](bool before_space) {
        if (in_run && (run_has_letter || (run_after_space && before_space))) ++words;
        in_run = false;
    };
    for (std::size_t offset = 0; offset < text.size();) {
        const int32_t code_point = next_code_point(text, offset);
        if (is_white_space(code_point)) {
            end_run(true);
            run_after_space = true;
        } else if (is_cjk_word_character(code_point)) {
            end_run(false);
            ++words;
            run_after_space = false;
        } else {
            if (!in_run) {
                in_run = true;
                run_has_letter = false;
            }
            run_has_letter = run_has_letter || is_letter_or_digit(code_point);
        }
    }
    end_run(true);
    return saturated(words);
}

}  // namespace pelmora
