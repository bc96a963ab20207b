// Plain text from the RTF of one Scrivener binder item (a scene or a
// character sheet): one paragraph per line, all formatting dropped.
#pragma once

#include <string>
#include <string_view>

namespace pelmora::parser::rtf {

// A single forward scan that knows a handful of control words and drops the
// rest, followed by a line clean-up (lines trimmed, runs of blank lines
// folded into one, the whole trimmed). Never fails: unbalanced braces,
// unknown control words and truncated escapes give best-effort text, and
// input that is not RTF comes back as its own text, cleaned up. Valid UTF-8
// in gives valid UTF-8 out.
std::string strip(std::string_view rtf_text);

}  // namespace pelmora::parser::rtf
