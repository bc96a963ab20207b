// Turns the raw bytes of RTF hexadecimal escapes (\'hh) into UTF-8 in the
// document's code page. Bytes are gathered until other text follows, so the
// two bytes of a double-byte character set (Shift-JIS, GBK, ...) decode as
// one character.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct UConverter;

namespace pelmora::parser::rtf {

class CodePageDecoder {
public:
    // Windows-1252 until the document declares another code page.
    static constexpr int32_t kDefaultCodePage = 1252;

    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Decodes what is pending into `out` first, so bytes written before the
    // declaration keep the code page they were written in.
    void set_code_page(int64_t code_page, std::string& out);

    void push_byte(uint8_t byte, std::string& out);
    bool has_pending() const { return !pending_.empty(); }

    // Appends the pending bytes, decoded, to `out`. Bytes the code page does
    // not map (or an incomplete double-byte character) become U+FFFD.
    void flush_into(std::string& out);

private:
    struct ConverterCloser {
        void operator()(UConverter* converter) const;
    };

    UConverter* converter();

    int64_t code_page_ = kDefaultCodePage;
    std::unique_ptr<UConverter, ConverterCloser> converter_;
    std::string pending_;
};

}  // namespace pelmora::parser::rtf
