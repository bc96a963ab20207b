/*
 * Strict readers for one column of the current row. Each checks the storage class SQLite reports
 * before it fetches the value, and a mismatch ends in the shared `invalid_type` error. The
 * optional readers peel off NULL first and hand the rest to their plain counterparts, so both
 * accept the same values. Text must also pass a UTF-8 scan before it is returned.
 */
#include "db/column_reader.hpp"

#include <fmt/format.h>

#include <unicode/utf8.h>

#include "common/error_texts.hpp"

namespace pelmora::columns {
namespace {

const char* kind_name(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Null: return "Null";
        case ColumnKind::Integer: return "Integer";
        case ColumnKind::Real: return "Real";
        case ColumnKind::Text: return "Text";
        case ColumnKind::Blob: return "Blob";
    }
    return "Null";
}

Error invalid_type(const Statement& row, int index) {
    return make_error(fmt::format(fmt::runtime(texts::kInvalidColumnType), kind_name(row.column_kind(index)), index,
                                  row.column_name(index)),
                      ErrorKind::Database);
}

// The decoder's message for text that is not UTF-8, naming the first bad byte.
std::optional<Error> utf8_error(const std::string& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(value.data());
    const auto length = static_cast<int32_t>(value.size());
    int32_t offset = 0;
    while (offset < length) {
        int32_t start = offset;
        UChar32 c;
        // Moves `offset` past one code point, or past the malformed part with `c` negative. For
        // the bytes 61 E2 82 the second pass starts at 1 and stops at 3, giving "2 bytes from
        // index 1".
        U8_NEXT(bytes, offset, length, c);
        if (c < 0) {
            return make_error(fmt::format("invalid utf-8 sequence of {} bytes from index {}", offset - start, start),
                              ErrorKind::Database);
        }
    }
    return std::nullopt;
}

}  // namespace

Expected<std::string> text(const Statement& row, int index) {
    // The kind is checked before the fetch because sqlite3_column_text may convert the value,
    // after which its reported type is undefined.
    if (row.column_kind(index) != ColumnKind::Text) return invalid_type(row, index);
    std::string value = row.column_text(index);
    if (auto bad = utf8_error(value)) return *bad;
    return value;
}

Expected<std::optional<std::string>> optional_text(const Statement& row, int index) {
    // NULL becomes an empty optional, while a stored empty string stays a present, empty value.
    if (row.column_kind(index) == ColumnKind::Null) return std::optional<std::string>();
    auto value = text(row, index);
    if (!value) return value.error();
    return std::optional<std::string>(std::move(*value));
}

Expected<int64_t> integer(const Statement& row, int index) {
    if (row.column_kind(index) != ColumnKind::Integer) return invalid_type(row, index);
    return row.column_int64(index);
}

Expected<std::optional<int64_t>> optional_integer(const Statement& row, int index) {
    if (row.column_kind(index) == ColumnKind::Null) return std::optional<int64_t>();
    auto value = integer(row, index);
    if (!value) return value.error();
    return std::optional<int64_t>(*value);
}

Expected<double> real(const Statement& row, int index) {
    switch (row.column_kind(index)) {
        case ColumnKind::Real: return row.column_double(index);
        // The one widening allowed: a stored 3 reads as 3.0. Magnitudes above 2^53 may be rounded.
        case ColumnKind::Integer: return static_cast<double>(row.column_int64(index));
        default: return invalid_type(row, index);
    }
}

Expected<bool> boolean(const Statement& row, int index) {
    if (row.column_kind(index) != ColumnKind::Integer) return invalid_type(row, index);
    // Nonzero integers, negative ones included, are true; NULL has already failed above.
    return row.column_int64(index) != 0;
}

}  // namespace pelmora::columns
