/*
 * Finds, adds, takes over and ends rows of analysis_reservations on a connection the caller
 * supplies. Lookups go by manuscript and type, or by the writer's text version; once a reservation
 * is known, its idempotency key picks the row to check, claim or delete. Database failures come
 * back as errors, apart from the plain answers "none" and "false".
 */
#include "service/analysis_reservations.hpp"

#include <sqlite3.h>

#include "db/record_rows.hpp"
#include "db/statement.hpp"

namespace pelmora::service {

Expected<std::optional<AnalysisReservation>> find_reservation(sqlite3* connection, const std::string& manuscript_id,
                                                              const std::string& analysis_type) {
    auto statement = Statement::prepare(connection, "SELECT " + select_columns<AnalysisReservation>() +
                                                        " FROM analysis_reservations WHERE manuscript_id = ?1 AND "
                                                        "analysis_type = ?2");
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, manuscript_id, analysis_type); !bound) return bound.error();
    return read_optional_row<AnalysisReservation>(*statement);
}

Expected<std::optional<AnalysisReservation>> find_writers_reservation(sqlite3* connection,
                                                                      const std::string& user_sub,
                                                                      const std::string& manuscript_id,
                                                                      const std::string& version_hash,
                                                                      const std::string& analysis_type) {
    // The join is what ties a reservation to its writer, through the manuscript's user_sub. The
    // manuscript asked about is excluded, and of several matches the one with the smallest
    // reserved_at is taken. A reservation without a version_hash never matches, since NULL equals
    // nothing in SQL.
    auto statement = Statement::prepare(
        connection, "SELECT " + select_columns<AnalysisReservation>("r.") +
                        " FROM analysis_reservations r JOIN manuscripts m ON m.id = r.manuscript_id "
                        "WHERE m.user_sub = ?1 AND r.manuscript_id <> ?2 AND r.version_hash = ?3 AND "
                        "r.analysis_type = ?4 ORDER BY r.reserved_at LIMIT 1");
    if (!statement) return statement.error();
    if (auto bound = bind_all(*statement, user_sub, manuscript_id, version_hash, analysis_type); !bound) {
        return bound.error();
    }
    return read_optional_row<AnalysisReservation>(*statement);
}

Expected<bool> is_reservation_held(sqlite3* connection, const std::string& idempotency_key) {
    auto statement = Statement::prepare(connection, "SELECT 1 FROM analysis_reservations WHERE idempotency_key = ?1");
    if (!statement) return statement.error();
    if (auto bound = statement->bind(1, idempotency_key); !bound) return bound.error();
    auto stepped = statement->step();
    // A failed step is an error and not false, so a caller cannot take a database failure for a
    // reservation that has ended.
    if (!stepped) return stepped.error();
    return *stepped == StepResult::Row;
}

Expected<void> insert_reservation(sqlite3* connection, const AnalysisReservation& reservation) {
    return insert_record(connection, reservation);
}

// Compares and sets in one statement: if two runs both read owner X and the first claims the row,
// the second's WHERE no longer matches, no row changes, and it gets false. Only owner and
// claimed_at are written; the key picks the row.
Expected<bool> claim_reservation(sqlite3* connection, const AnalysisReservation& reservation,
                                 const std::string& previous_owner) {
    auto claimed = execute(connection,
                           "UPDATE analysis_reservations SET owner = ?1, claimed_at = ?2 "
                           "WHERE idempotency_key = ?3 AND owner = ?4",
                           reservation.owner, reservation.claimed_at, reservation.idempotency_key, previous_owner);
    if (!claimed) return claimed.error();
    // The count belongs to the connection's latest write, so no other write may come between the
    // UPDATE and this line.
    return sqlite3_changes(connection) == 1;
}

// Checks no owner, and deleting a key that is not there still succeeds.
Expected<void> drop_reservation(sqlite3* connection, const std::string& idempotency_key) {
    return execute(connection, "DELETE FROM analysis_reservations WHERE idempotency_key = ?1", idempotency_key);
}

}  // namespace pelmora::service
