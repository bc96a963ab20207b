// Language detection with CLD2. CLD2 knows many more languages than Pelmora
// supports; of its ranked guesses the first one that is among the ten wins.
// CLD2 keeps no state between calls, so one call never influences the next.
#include "extractor/language_detection.hpp"

#include <cstdio>  // compact_lang_det.h uses FILE without including it
#include <cld2/public/compact_lang_det.h>
#include <cld2/public/encodings.h>

#include <array>
#include <utility>

#include "common/unicode_text.hpp"
#include "common/utf8_decoding.hpp"

namespace pelmora::extractor {
namespace {

constexpr std::size_t kSampleCharacters = 2000;

// The supported languages and the code that is stored for each. Traditional
// Chinese is told apart by CLD2 but is still Chinese.
constexpr std::array<std::pair<CLD2::Language, const char*>, 11> kSupportedLanguages = {{
    {CLD2::ENGLISH, "en"},
    {CLD2::SPANISH, "es"},
    {CLD2::FRENCH, "fr"},
    {CLD2::GERMAN, "de"},
    {CLD2::PORTUGUESE, "pt"},
    {CLD2::ITALIAN, "it"},
    {CLD2::RUSSIAN, "ru"},
    {CLD2::CHINESE, "zh"},
    {CLD2::CHINESE_T, "zh"},
    {CLD2::JAPANESE, "ja"},
    {CLD2::KOREAN, "ko"},
}};

std::optional<std::string> supported_code(CLD2::Language language) {
    for (const auto& [supported, code] : kSupportedLanguages) {
        if (supported == language) return std::string(code);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> detect_language(std::string_view full_text) {
    const std::string_view sample = first_code_points(full_text, kSampleCharacters);
    if (trim_unicode(sample).empty()) return std::nullopt;

    const CLD2::CLDHints no_hints = {nullptr, nullptr, CLD2::UNKNOWN_ENCODING, CLD2::UNKNOWN_LANGUAGE};
    CLD2::Language ranked[3] = {CLD2::UNKNOWN_LANGUAGE, CLD2::UNKNOWN_LANGUAGE, CLD2::UNKNOWN_LANGUAGE};
    int percent[3] = {};
    double normalized_score[3] = {};
    int text_bytes = 0;
    bool is_reliable = false;
    const int flags = CLD2::kCLDFlagBestEffort;
    const auto length = static_cast<int>(sample.size());
    if (is_valid_utf8(sample)) {
        CLD2::ExtDetectLanguageSummary(sample.data(), length, true, &no_hints, flags, ranked, percent,
                                       normalized_score, nullptr, &text_bytes, &is_reliable);
    } else {
        // The unchecked call may misread ill-formed bytes; this one stops at them.
        int valid_prefix_bytes = 0;
        CLD2::ExtDetectLanguageSummaryCheckUTF8(sample.data(), length, true, &no_hints, flags, ranked, percent,
                                                normalized_score, nullptr, &text_bytes, &is_reliable,
                                                &valid_prefix_bytes);
    }
    for (CLD2::Language language : ranked) {
        if (auto code = supported_code(language)) return code;
    }
    return std::nullopt;
}

}  // namespace pelmora::extractor
