// The analysis run's touches of the analysis_reservations table: one
// reservation at most per manuscript and type, from the step that decides
// to submit until the job's id is kept or its result stored.
#pragma once

#include <optional>
#include <string>

#include "common/expected.hpp"
#include "models/records.hpp"

struct sqlite3;

namespace pelmora::service {

Expected<std::optional<AnalysisReservation>> find_reservation(sqlite3* connection, const std::string& manuscript_id,
                                                              const std::string& analysis_type);

// A reservation of this text version and type under another of the writer's
// manuscripts (the same text imported again), or none.
Expected<std::optional<AnalysisReservation>> find_writers_reservation(sqlite3* connection,
                                                                      const std::string& user_sub,
                                                                      const std::string& manuscript_id,
                                                                      const std::string& version_hash,
                                                                      const std::string& analysis_type);

Expected<bool> is_reservation_held(sqlite3* connection, const std::string& idempotency_key);

Expected<void> insert_reservation(sqlite3* connection, const AnalysisReservation& reservation);

// Makes `owner` the run settling the reservation, when `previous_owner`
// still has it; whether it did.
Expected<bool> claim_reservation(sqlite3* connection, const AnalysisReservation& reservation,
                                 const std::string& previous_owner);

// Ends the reservation: its submission surely made no job.
Expected<void> drop_reservation(sqlite3* connection, const std::string& idempotency_key);

}  // namespace pelmora::service
