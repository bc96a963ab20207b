// Decoding of \'hh bytes through ICU's converters.
#include "parser/rtf/code_page_decoder.hpp"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <string>
#include <vector>

namespace pelmora::parser::rtf {
namespace {

constexpr UChar32 kReplacementCharacter = 0xFFFD;
// ICU's double-byte tables substitute the ASCII SUB control for bytes they
// cannot map; a writer's text never holds that control on purpose.
constexpr UChar kSubstituteControl = 0x1A;

// The converter ICU has under `name`, or nullptr.
UConverter* open_converter(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &status);
    if (U_SUCCESS(status)) return converter;
    if (converter) ucnv_close(converter);
    return nullptr;
}

void append_code_point(std::string& out, UChar32 code_point) {
    char buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    UBool is_error = false;
    U8_APPEND(buffer, length, U8_MAX_LENGTH, code_point, is_error);
    if (!is_error) out.append(buffer, static_cast<size_t>(length));
}

}  // namespace

void CodePageDecoder::ConverterCloser::operator()(UConverter* converter) const { ucnv_close(converter); }

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

void CodePageDecoder::set_code_page(int64_t code_page, std::string& out) {
    if (code_page == code_page_) return;
    flush_into(out);
    code_page_ = code_page;
    converter_.reset();
}

UConverter* CodePageDecoder::converter() {
    if (converter_) return converter_.get();
    // ICU knows every Windows code page (and 10000, Mac Roman) as "windows-N";
    // a number it does not know falls back to Windows-1252.
    for (int64_t code_page : {code_page_, static_cast<int64_t>(kDefaultCodePage)}) {
        if (UConverter* opened = open_converter("windows-" + std::to_string(code_page))) {
            converter_.reset(opened);
            return opened;
        }
    }
    return nullptr;
}

void CodePageDecoder::push_byte(uint8_t byte, std::string& out) {
    // A run of escapes this long is no prose; decoding it in pieces keeps the
    // converter's buffers small.
    constexpr size_t kMaxPendingBytes = 1 << 16;
    if (pending_.size() >= kMaxPendingBytes) flush_into(out);
    pending_.push_back(static_cast<char>(byte));
}

void CodePageDecoder::flush_into(std::string& out) {
    if (pending_.empty()) return;
    UConverter* active = converter();
    if (!active) {
        for (size_t index = 0; index < pending_.size(); ++index) append_code_point(out, kReplacementCharacter);
        pending_.clear();
        return;
    }
    std::vector<UChar> decoded(pending_.size() * 2 + 4);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_toUChars(active, decoded.data(), static_cast<int32_t>(decoded.size()), pending_.data(),
                                   static_cast<int32_t>(pending_.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        decoded.resize(static_cast<size_t>(length) + 1);
        status = U_ZERO_ERROR;
        length = ucnv_toUChars(active, decoded.data(), static_cast<int32_t>(decoded.size()), pending_.data(),
                               static_cast<int32_t>(pending_.size()), &status);
    }
    ucnv_resetToUnicode(active);
    pending_.clear();
    if (U_FAILURE(status)) {
        append_code_point(out, kReplacementCharacter);
        return;
    }
    for (int32_t index = 0; index < length;) {
        UChar32 code_point;
        U16_NEXT(decoded.data(), index, length, code_point);
        if (code_point == kSubstituteControl || U_IS_SURROGATE(code_point)) code_point = kReplacementCharacter;
        append_code_point(out, code_point);
    }
}

}  // namespace pelmora::parser::rtf
