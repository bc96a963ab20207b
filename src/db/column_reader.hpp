// Reading one column of the current row into a field of a record, by the
// field's type. A stored value of another type is a failure, never a
// conversion: a REAL is not truncated and digits in a TEXT are not parsed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/expected.hpp"
#include "db/statement.hpp"

namespace pelmora::columns {

Expected<std::string> text(const Statement& row, int index);
Expected<std::optional<std::string>> optional_text(const Statement& row, int index);
Expected<int64_t> integer(const Statement& row, int index);
Expected<std::optional<int64_t>> optional_integer(const Statement& row, int index);
Expected<double> real(const Statement& row, int index);
Expected<bool> boolean(const Statement& row, int index);

}  // namespace pelmora::columns

// Reads column `index` of `row` with `reader` into `target`, returning the
// failure from the enclosing function.
#define PELMORA_READ_COLUMN(target, reader, row, index)                      \
    do {                                                                     \
        auto pelmora_column_ = ::pelmora::columns::reader((row), (index));   \
        if (!pelmora_column_) return pelmora_column_.error();                \
        (target) = std::move(*pelmora_column_);                              \
    } while (false)
