// Separates what the characters say from the narration around it, so that a
// third-person novel full of dialogue in the first person is not taken for a
// first-person one.
#pragma once

#include <string>
#include <string_view>

namespace pelmora::extractor {

// `text` with each stretch of quoted speech, its marks included, replaced by
// one space. Speech is what stands between "…", “…”, ‘…’, „…“, «…», »…«,
// 「…」 or 『…』, and on a line that opens with a dash (—, –, ―) what runs from
// that dash to the next dash or the line's end ("—No —dijo Juan—. Ven.":
// "dijo Juan" is narration). A paragraph ends any speech still open, as
// novels reopen the quotation on each paragraph of a long speech. Line feeds
// are kept.
std::string without_quoted_speech(std::string_view text);

}  // namespace pelmora::extractor
