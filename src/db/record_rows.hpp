// Records in and out of their tables by their field tables
// (models/record_fields.hpp): the column list of a SELECT, the reading of a
// row and of whole lists, and the INSERT of every field.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "common/expected.hpp"
#include "db/column_reader.hpp"
#include "db/statement.hpp"
#include "models/record_fields.hpp"

struct sqlite3;

namespace pelmora {

// The record's columns in field order, for "SELECT <columns> FROM …";
// `alias` ("j.") goes before each bare column name.
template <typename Record>
std::string select_columns(std::string_view alias = {}) {
    std::string columns;
    for_each_field<Record>([&](const auto& field, int index) {
        if (index) columns += ", ";
        if (field.select.empty()) {
            columns.append(alias).append(field.name);
        } else {
            columns.append(field.select);
        }
    });
    return columns;
}

// Reads column `index` into `target` by the target's type; a stored value of
// another type fails (see column_reader.hpp).
template <typename Value>
Expected<void> read_column(const Statement& row, int index, Value& target) {
    auto read = [&] {
        if constexpr (std::is_same_v<Value, std::string>) return columns::text(row, index);
        else if constexpr (std::is_same_v<Value, OptText>) return columns::optional_text(row, index);
        else if constexpr (std::is_same_v<Value, int64_t>) return columns::integer(row, index);
        else if constexpr (std::is_same_v<Value, OptInt>) return columns::optional_integer(row, index);
        else if constexpr (std::is_same_v<Value, double>) return columns::real(row, index);
        else if constexpr (std::is_same_v<Value, bool>) return columns::boolean(row, index);
        else static_assert(!sizeof(Value), "no column reader for this field type");
    }();
    if (!read) return read.error();
    target = std::move(*read);
    return {};
}

template <typename Record, typename Value>
Expected<void> read_field(const Statement& row, int index, const Field<Record, Value>& field, Record& record) {
    if constexpr (std::is_same_v<Value, bool>) {
        if (field.false_unless_integer) {
            record.*field.member = row.column_kind(index) == ColumnKind::Integer && row.column_int64(index) != 0;
            return {};
        }
    }
    return read_column(row, index, record.*field.member);
}

// Column i of the row read into field i of a record, for a SELECT of
// select_columns<Record>(); the first column that cannot be read fails the
// record.
template <typename Record>
Expected<Record> read_record(const Statement& row) {
    Record record;
    Expected<void> read;
    for_each_field<Record>([&](const auto& field, int index) {
        if (read) read = read_field(row, index, field, record);
    });
    if (!read) return read.error();
    return record;
}

// Steps `statement` to its end, reading every row with `reader`. The first
// failing row fails the whole list: a list is complete or an error.
template <typename Record>
Expected<std::vector<Record>> read_rows(Statement& statement,
                                        Expected<Record> (*reader)(const Statement&) = read_record<Record>) {
    std::vector<Record> records;
    while (true) {
        auto stepped = statement.step();
        if (!stepped) return stepped.error();
        if (*stepped == StepResult::Done) return records;
        auto record = reader(statement);
        if (!record) return record.error();
        records.push_back(std::move(*record));
    }
}

// Steps `statement` once: its first row read with `reader`, or nothing when
// it has no rows.
template <typename Record>
Expected<std::optional<Record>> read_optional_row(Statement& statement,
                                                  Expected<Record> (*reader)(const Statement&) = read_record<Record>) {
    auto stepped = statement.step();
    if (!stepped) return stepped.error();
    if (*stepped == StepResult::Done) return std::optional<Record>();
    auto record = reader(statement);
    if (!record) return record.error();
    return std::optional<Record>(std::move(*record));
}

// "INSERT INTO <table> (<every field>, <extra columns>) VALUES (?1, …)".
template <typename Record>
std::string insert_sql(std::initializer_list<std::string_view> extra_columns = {}) {
    std::string names;
    std::string values;
    int count = 0;
    auto add = [&](std::string_view name) {
        if (count) {
            names += ", ";
            values += ", ";
        }
        names.append(name);
        values += "?" + std::to_string(++count);
    };
    for_each_field<Record>([&](const auto& field, int) { add(field.name); });
    for (auto column : extra_columns) add(column);
    return "INSERT INTO " + std::string(RecordFields<Record>::table) + " (" + names + ") VALUES (" + values + ")";
}

// A field as its column stores it: a flag as 0 or 1, anything else as it is.
inline int64_t stored_value(bool flag) { return flag ? 1 : 0; }
template <typename Value>
const Value& stored_value(const Value& value) {
    return value;
}

// Runs an insert_sql<Record>(extra columns) statement: the record's fields
// as ?1…, then `extra` in the order of the extra columns. The statement is
// then ready to run again.
template <typename Record, typename... Extra>
Expected<void> insert_record(Statement& statement, const Record& record, const Extra&... extra) {
    return std::apply(
        [&](const auto&... field) { return run_with(statement, stored_value(record.*field.member)..., extra...); },
        RecordFields<Record>::fields);
}

// Inserts one record with every field and nothing else.
template <typename Record>
Expected<void> insert_record(sqlite3* connection, const Record& record) {
    auto statement = Statement::prepare(connection, insert_sql<Record>());
    if (!statement) return statement.error();
    return insert_record(*statement, record);
}

}  // namespace pelmora
