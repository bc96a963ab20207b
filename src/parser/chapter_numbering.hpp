// How both readers number a book's chapters: in reading order, each chapter a
// number of its own, so that the overview's cards, the analysis request and
// its report count the same chapters.
#pragma once

#include <cstdint>
#include <optional>

namespace pelmora::parser {

// The number of the chapter that follows chapter `previous` (none for the
// book's first): the number its heading states when that is larger, else the
// next one. A second volume's "Chapter I", a "Prologue" before "Chapter 1" and
// an "Interlude" between chapters thus each get the number after the chapter
// before them. Saturates at the largest 32-bit number.
uint32_t next_chapter_number(std::optional<uint32_t> previous, std::optional<uint32_t> stated);

}  // namespace pelmora::parser
