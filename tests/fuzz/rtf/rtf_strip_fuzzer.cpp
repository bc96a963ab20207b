// libFuzzer entry for rtf::strip. Besides what the sanitizers catch, it
// checks the promises the reader makes: valid UTF-8 in gives valid UTF-8
// out, and the result is already trimmed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/unicode_text.hpp"
#include "parser/rtf/rtf_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string plain = pelmora::parser::rtf::strip(input);
    if (pelmora::is_valid_utf8(input) && !pelmora::is_valid_utf8(plain)) {
        std::fputs("valid UTF-8 input gave invalid UTF-8 output\n", stderr);
        std::abort();
    }
    if (pelmora::is_valid_utf8(plain) && pelmora::trim_unicode(plain) != plain) {
        std::fputs("output is not trimmed\n", stderr);
        std::abort();
    }
    return 0;
}
