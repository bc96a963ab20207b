// Text for the XML the test fixtures write: content or an attribute value
// with & < > " escaped. Header-only, so the fuzz target can use it too.
#pragma once

#include <string>
#include <string_view>

namespace pelmora::testing {

inline std::string escape_xml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace pelmora::testing
