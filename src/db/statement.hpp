// A prepared statement with numbered parameters, finalized when it goes out of
// scope, plus a transaction guard that rolls back unless committed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/expected.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace pelmora {

enum class StepResult { Row, Done };

// Text that SQLite reads where it lies instead of copying: for large values
// (a scene's whole text) whose owner outlives the statement's step, as the
// arguments of `execute` do.
struct BorrowedText {
    std::string_view text;
};

// SQLite's storage classes as the row readers name them.
enum class ColumnKind { Integer, Real, Text, Blob, Null };

class Statement {
public:
    static Expected<Statement> prepare(sqlite3* connection, std::string_view sql);

    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1, as ?1, ?2, … in the SQL text.
    Expected<void> bind(int index, std::string_view text);
    Expected<void> bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    Expected<void> bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    Expected<void> bind(int index, const std::optional<std::string>& text);
    Expected<void> bind(int index, BorrowedText text);
    Expected<void> bind(int index, int64_t number);
    Expected<void> bind(int index, const std::optional<int64_t>& number);
    Expected<void> bind(int index, double number);
    Expected<void> bind_null(int index);

    Expected<StepResult> step();
    // Steps until done, for statements that return no rows worth reading.
    Expected<void> run();
    // Makes the statement ready to run again with new parameters.
    void reset();

    int column_count() const;
    ColumnKind column_kind(int index) const;
    std::string column_name(int index) const;
    int64_t column_int64(int index) const;
    double column_double(int index) const;
    std::string column_text(int index) const;

private:
    Statement(sqlite3* connection, sqlite3_stmt* statement) : connection_(connection), statement_(statement) {}
    Error last_error() const;

    sqlite3* connection_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

// Runs one or more statements separated by ";" (no parameters).
Expected<void> execute_batch(sqlite3* connection, std::string_view sql);

// "BEGIN DEFERRED" on creation; "ROLLBACK" on destruction unless commit()
// succeeded, so every early return undoes the transaction's work.
class Transaction {
public:
    static Expected<Transaction> begin(sqlite3* connection);
    // "BEGIN IMMEDIATE": the store's write lock from the start, so that a
    // decision read in it still holds when it is written, whatever other
    // processes on the store do meanwhile.
    static Expected<Transaction> begin_immediate(sqlite3* connection);
    Transaction(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    Transaction& operator=(Transaction&&) = delete;
    ~Transaction();

    Expected<void> commit();

private:
    explicit Transaction(sqlite3* connection) : connection_(connection) {}
    sqlite3* connection_ = nullptr;
};

// Binds the parameters in order (?1, ?2, …), stopping at the first failure.
template <typename... Params>
Expected<void> bind_all(Statement& statement, const Params&... params) {
    int index = 0;
    Expected<void> bound;
    ((bound = bound ? statement.bind(++index, params) : bound), ...);
    return bound;
}

// Binds the parameters in order (?1, ?2, …) and runs the statement, which
// returns no rows; it is then ready to run again.
template <typename... Params>
Expected<void> run_with(Statement& statement, const Params&... params) {
    if (auto bound = bind_all(statement, params...); !bound) return bound.error();
    auto ran = statement.run();
    statement.reset();
    return ran;
}

// Runs a single statement with the given parameters and no result rows.
template <typename... Params>
Expected<void> execute(sqlite3* connection, std::string_view sql, const Params&... params) {
    auto statement = Statement::prepare(connection, sql);
    if (!statement) return statement.error();
    return run_with(*statement, params...);
}

}  // namespace pelmora
