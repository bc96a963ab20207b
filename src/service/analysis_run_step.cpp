#include "service/analysis_run_step.hpp"

#include "common/uuid.hpp"
#include "db/record_rows.hpp"
#include "service/analysis_cache_store.hpp"
#include "service/analysis_request_assembly.hpp"
#include "service/analysis_reservations.hpp"
#include "service/kept_analysis_jobs.hpp"
#include "service/reservation_owner.hpp"

namespace pelmora::service {
namespace {

RunStep step_of(RunStepKind kind, const std::optional<std::string>& version_hash) {
    RunStep step;
    step.kind = kind;
    step.version_hash = version_hash;
    return step;
}

// A claim dated ahead of the clock (the clock was set back since) is as
// stale as one as far behind it: its age cannot be told.
bool is_stale(const AnalysisReservation& reservation, SystemTime now) {
    auto claimed = parse_rfc3339(reservation.claimed_at);
    if (!claimed) return true;
    const auto apart = now > *claimed ? now - *claimed : *claimed - now;
    return apart > kReservationStaleAfter;
}

// Waits while the reservation's run lives (and is not stuck); otherwise
// takes it over, so that exactly one run settles it.
Expected<RunStep> follow_reservation(sqlite3* connection, const RunStepInput& input, AnalysisReservation reservation,
                                     const std::optional<std::string>& version_hash) {
    if (is_reservation_owner_alive(input.data_dir, reservation.owner) && !is_stale(reservation, input.now)) {
        return step_of(RunStepKind::WaitForOwner, version_hash);
    }
    if (!input.owner) return step_of(RunStepKind::NeedsWrite, version_hash);
    RunStep step = step_of(RunStepKind::Settle, version_hash);
    step.previous_owner = reservation.owner;
    reservation.owner = *input.owner;
    reservation.claimed_at = format_rfc3339_utc(input.now);
    auto claimed = claim_reservation(connection, reservation, *step.previous_owner);
    if (!claimed) return claimed.error();
    // Within the write transaction nobody else can have claimed it first.
    if (!*claimed) return make_error("the analysis reservation changed owner while it was being taken over");
    step.reservation = std::move(reservation);
    return step;
}

// The writer's analysis of this text version and type under another of
// their manuscripts: a stored one is copied; a kept job is waited for, and a
// reservation followed like this manuscript's own, their result stored for
// that manuscript (the run then copies it); none: nothing to share.
Expected<std::optional<RunStep>> follow_same_text(sqlite3* connection, const RunStepInput& input,
                                                  const std::string& version_hash) {
    const std::string& type = input.type.name;
    auto found = find_writers_stored_analysis(connection, input.user_sub, input.manuscript_id, version_hash, type);
    if (!found) return found.error();
    if (*found) {
        if (!input.owner) return std::optional<RunStep>(step_of(RunStepKind::NeedsWrite, version_hash));
        // A copy of its own: the manuscripts' analyses stay apart.
        AnalysisCache copy = std::move(**found);
        copy.id = new_uuid_v4();
        copy.manuscript_id = input.manuscript_id;
        if (auto inserted = insert_record(connection, copy); !inserted) return inserted.error();
        RunStep step = step_of(RunStepKind::Answer, version_hash);
        step.answer = std::move(copy);
        return std::optional<RunStep>(std::move(step));
    }
    auto kept = find_writers_kept_job(connection, input.user_sub, input.manuscript_id, version_hash, type);
    if (!kept) return kept.error();
    if (*kept) {
        RunStep step = step_of(RunStepKind::AwaitJob, version_hash);
        step.job = std::move(**kept);
        return std::optional<RunStep>(std::move(step));
    }
    auto reservation = find_writers_reservation(connection, input.user_sub, input.manuscript_id, version_hash, type);
    if (!reservation) return reservation.error();
    if (!*reservation) return std::optional<RunStep>();
    auto followed = follow_reservation(connection, input, std::move(**reservation), version_hash);
    if (!followed) return followed.error();
    return std::optional<RunStep>(std::move(*followed));
}

Expected<RunStep> reserve(sqlite3* connection, const RunStepInput& input, const AnalysisManuscriptRow& row,
                          const std::string& language) {
    auto payload = assemble_analysis_request(connection, input.manuscript_id, row, language);
    if (!payload) return payload.error();
    if (payload->manuscript.narrator_name) {
        apply_narrator(*payload->manuscript.narrator_name, payload->characters, payload->scenes);
    }
    const std::string now = format_rfc3339_utc(input.now);
    AnalysisReservation reservation{input.manuscript_id, row.version_hash, input.type.name, new_uuid_v4(),
                                    input.replace, write_analysis_request(*payload), now, *input.owner, now};
    if (auto inserted = insert_reservation(connection, reservation); !inserted) return inserted.error();
    RunStep step = step_of(RunStepKind::Submit, row.version_hash);
    step.reservation = std::move(reservation);
    return step;
}

}  // namespace

Expected<RunStep> next_run_step(sqlite3* connection, const RunStepInput& input) {
    auto row = read_analysis_manuscript_row(connection, input.manuscript_id, input.user_sub);
    if (!row) return row.error();
    auto language = require_language(*row);
    if (!language) return language.error();
    const auto& version_hash = row->version_hash;
    const std::string& type = input.type.name;

    if (version_hash && !input.replace) {
        auto stored = find_stored_analysis(connection, input.manuscript_id, *version_hash, type);
        if (!stored) return stored.error();
        if (*stored) {
            RunStep step = step_of(RunStepKind::Answer, version_hash);
            step.answer = std::move(*stored);
            return step;
        }
    }
    // A kept job or a reservation was paid for, or is being paid for: it is
    // followed whatever the balance says now.
    auto kept = find_kept_job(connection, input.manuscript_id, version_hash, type);
    if (!kept) return kept.error();
    if (*kept) {
        RunStep step = step_of(RunStepKind::AwaitJob, version_hash);
        step.job = std::move(*kept);
        return step;
    }
    auto reservation = find_reservation(connection, input.manuscript_id, type);
    if (!reservation) return reservation.error();
    if (*reservation) return follow_reservation(connection, input, std::move(**reservation), version_hash);

    // The same text imported again: its analysis is the writer's already,
    // or being paid for under the other manuscript. A re-run asks anew.
    if (version_hash && !input.replace) {
        auto shared = follow_same_text(connection, input, *version_hash);
        if (!shared) return shared.error();
        if (*shared) return std::move(**shared);
    }
    if (!input.credits_checked) return step_of(RunStepKind::CheckCredits, version_hash);
    if (!input.owner) return step_of(RunStepKind::NeedsWrite, version_hash);
    return reserve(connection, input, *row, *language);
}

}  // namespace pelmora::service
