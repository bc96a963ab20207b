// Case folding of ASCII letters alone, for names, keys and extensions that
// are compared without regard to case while every other byte, including any
// part of a non-ASCII character, must match as it is ("MIÉRCOLES" is not
// "Miércoles").
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

inline char to_ascii_lower(char byte) {
    return (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte - 'A' + 'a') : byte;
}

inline std::string to_ascii_lower(std::string_view text) {
    std::string lowered(text);
    for (char& byte : lowered) byte = to_ascii_lower(byte);
    return lowered;
}

inline bool equals_ascii_folded(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) return false;
    for (std::size_t index = 0; index < left.size(); ++index) {
        if (to_ascii_lower(left[index]) != to_ascii_lower(right[index])) return false;
    }
    return true;
}

}  // namespace pelmora
