// The one rule for chapter numbers that the Word and Scrivener readers share.
#include "parser/chapter_numbering.hpp"

namespace pelmora::parser {

uint32_t next_chapter_number(std::optional<uint32_t> previous, std::optional<uint32_t> stated) {
    if (!previous) return stated.value_or(1);
    if (stated && *stated > *previous) return *stated;
    return *previous == UINT32_MAX ? *previous : *previous + 1;
}

}  // namespace pelmora::parser
