/*
 * Wraps SQLite's C calls so that failures come back as `Expected` errors carrying SQLite's own
 * message. A Statement owns its sqlite3_stmt but just borrows the connection, which must stay open
 * while it is used. The usual path is prepare, bind, step, read columns while a row is current,
 * then reset before binding again. Transaction guards the same borrowed connection through
 * `execute_batch`, and a null pointer in it means there is nothing left to roll back.
 */
#include "db/statement.hpp"

#include <sqlite3.h>

#include <utility>

#include "db/db_state.hpp"

namespace pelmora {

// With sqlite3_close_v2, a connection that still has unfinalized statements is released once the
// last of them is finalized.
void ConnectionCloser::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

namespace {

// sqlite3_errmsg describes the most recent call on the connection, so this must run before another
// SQLite call replaces the message.
Error sqlite_error(sqlite3* connection) {
    return make_error(connection ? sqlite3_errmsg(connection) : "out of memory", ErrorKind::Database);
}

Expected<void> check_bind(sqlite3* connection, int code) {
    if (code == SQLITE_OK) return {};
    return sqlite_error(connection);
}

}  // namespace

Expected<Statement> Statement::prepare(sqlite3* connection, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // The byte length is passed, so `sql` needs no terminating NUL. The null tail pointer means
    // text after the first statement is ignored.
    int code = sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return sqlite_error(connection);
    }
    return Statement(connection, statement);
}

// The source is left with a null handle, which sqlite3_finalize ignores, so the statement is
// finalized once.
Statement::Statement(Statement&& other) noexcept
    : connection_(other.connection_), statement_(std::exchange(other.statement_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Without this test, a self-move would finalize the handle and then keep using it.
    if (this != &other) {
        sqlite3_finalize(statement_);
        connection_ = other.connection_;
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Error Statement::last_error() const { return sqlite_error(connection_); }

Expected<void> Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so a temporary string may be
    // bound.
    return check_bind(connection_, sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                                     SQLITE_TRANSIENT));
}

Expected<void> Statement::bind(int index, BorrowedText text) {
    // SQLITE_STATIC makes no copy: the bytes must stay alive and unchanged while the statement can
    // still read them. The 64-bit call takes the size without narrowing it to int.
    return check_bind(connection_, sqlite3_bind_text64(statement_, index, text.text.data(), text.text.size(),
                                                       SQLITE_STATIC, SQLITE_UTF8));
}

Expected<void> Statement::bind(int index, const std::optional<std::string>& text) {
    return text ? bind(index, std::string_view(*text)) : bind_null(index);
}

Expected<void> Statement::bind(int index, int64_t number) {
    return check_bind(connection_, sqlite3_bind_int64(statement_, index, number));
}

Expected<void> Statement::bind(int index, const std::optional<int64_t>& number) {
    return number ? bind(index, *number) : bind_null(index);
}

Expected<void> Statement::bind(int index, double number) {
    return check_bind(connection_, sqlite3_bind_double(statement_, index, number));
}

Expected<void> Statement::bind_null(int index) { return check_bind(connection_, sqlite3_bind_null(statement_, index)); }

Expected<StepResult> Statement::step() {
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return StepResult::Row;
    if (code == SQLITE_DONE) return StepResult::Done;
    // Codes other than a row or the end, such as a lock still held after the busy timeout, become
    // errors.
    return last_error();
}

Expected<void> Statement::run() {
    while (true) {
        auto result = step();
        if (!result) return result.error();
        if (*result == StepResult::Done) return {};
    }
}

// Bindings survive a reset until they are bound anew. The returned code is dropped because it
// repeats the failure that the last step already reported.
void Statement::reset() { sqlite3_reset(statement_); }

int Statement::column_count() const { return sqlite3_column_count(statement_); }

ColumnKind Statement::column_kind(int index) const {
    switch (sqlite3_column_type(statement_, index)) {
        case SQLITE_INTEGER: return ColumnKind::Integer;
        case SQLITE_FLOAT: return ColumnKind::Real;
        case SQLITE_TEXT: return ColumnKind::Text;
        case SQLITE_BLOB: return ColumnKind::Blob;
        default: return ColumnKind::Null;
    }
}

std::string Statement::column_name(int index) const {
    const char* name = sqlite3_column_name(statement_, index);
    // SQLite returns null for an index out of range or when memory runs out, and a std::string
    // must not be built from null.
    return name ? name : "";
}

int64_t Statement::column_int64(int index) const { return sqlite3_column_int64(statement_, index); }

double Statement::column_double(int index) const { return sqlite3_column_double(statement_, index); }

std::string Statement::column_text(int index) const {
    const auto* bytes = sqlite3_column_text(statement_, index);
    // Asked after sqlite3_column_text, so the size is that of the UTF-8 form. Using it instead of
    // the terminator keeps embedded NULs. NULL gives an empty string, so callers that must tell
    // them apart check `column_kind` first.
    int size = sqlite3_column_bytes(statement_, index);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
}

Expected<void> execute_batch(sqlite3* connection, std::string_view sql) {
    // sqlite3_exec needs a NUL-terminated string, which a string_view does not promise.
    std::string owned(sql);
    char* message = nullptr;
    int code = sqlite3_exec(connection, owned.c_str(), nullptr, nullptr, &message);
    if (code == SQLITE_OK) return {};
    // Copied before sqlite3_free releases the buffer; the connection's message stands in when none
    // was allocated.
    std::string text = message ? message : sqlite3_errmsg(connection);
    sqlite3_free(message);
    return make_error(std::move(text), ErrorKind::Database);
}

Expected<Transaction> Transaction::begin(sqlite3* connection) {
    // Deferred takes no lock until the first read or write, so a later write can still fail as
    // busy.
    auto begun = execute_batch(connection, "BEGIN DEFERRED");
    if (!begun) return begun.error();
    return Transaction(connection);
}

Expected<Transaction> Transaction::begin_immediate(sqlite3* connection) {
    auto begun = execute_batch(connection, "BEGIN IMMEDIATE");
    if (!begun) return begun.error();
    return Transaction(connection);
}

Transaction::Transaction(Transaction&& other) noexcept : connection_(std::exchange(other.connection_, nullptr)) {}

Transaction::~Transaction() {
    // A destructor cannot return an error, so the rollback's result is discarded.
    if (connection_) (void)execute_batch(connection_, "ROLLBACK");
}

Expected<void> Transaction::commit() {
    auto committed = execute_batch(connection_, "COMMIT");
    // Cleared on success alone: after a failed COMMIT, such as a busy one, the destructor still
    // issues the rollback.
    if (committed) connection_ = nullptr;
    return committed;
}

}  // namespace pelmora
