// What an analysis run does next, decided from the store in one hold of it:
// answer with a stored analysis, wait for a kept job, wait while another
// run's submission is on its way, check the credits, or take a reservation
// (a new one, or one whose run ended without the job's id) and submit. A
// run that is no re-run does the same with the writer's analysis of the same
// text under another manuscript: copies it, or follows its job.
//
// Every process on the store decides the same way, so two runs of one
// manuscript and type never both submit: the step that reserves runs in a
// write transaction, where no other process can reserve meanwhile.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "common/expected.hpp"
#include "common/rfc3339_clock.hpp"
#include "models/records.hpp"
#include "service/analysis_type.hpp"

struct sqlite3;

namespace pelmora::service {

// A reservation whose run still lives is settled by another run only once
// it is this old: its submission (30 s) and the keeping of the job's id
// take far less, so its run is stuck.
inline constexpr std::chrono::minutes kReservationStaleAfter{2};

enum class RunStepKind {
    Answer,        // `answer`: a stored analysis, or a copy of the writer's same text's
    AwaitJob,      // `job`: a kept job, paid already (this manuscript's, or of its text under another)
    WaitForOwner,  // another live run is submitting this analysis
    CheckCredits,  // nothing paid or on its way: the balance decides
    Settle,        // `reservation`, taken over: its result recovered or its submission repeated
    Submit,        // `reservation`, new: submit it
    NeedsWrite,    // the step must write: decide again in a write transaction, with an owner
};

struct RunStepInput {
    std::string user_sub;
    std::string manuscript_id;
    AnalysisType type;
    bool replace = false;
    bool credits_checked = false;
    std::filesystem::path data_dir;  // where the owners' lock files are
    SystemTime now;
    // The name of this run as a reservation's owner; none: the step may not
    // write, and answers NeedsWrite where it would.
    std::optional<std::string> owner;
};

struct RunStep {
    RunStepKind kind = RunStepKind::NeedsWrite;
    std::optional<AnalysisCache> answer;
    std::optional<AnalysisJob> job;
    std::optional<AnalysisReservation> reservation;
    std::optional<std::string> version_hash;  // the manuscript's
    std::optional<std::string> previous_owner;  // of a reservation taken over
};

// Inside the caller's transaction (a write transaction when `owner` is given).
Expected<RunStep> next_run_step(sqlite3* connection, const RunStepInput& input);

}  // namespace pelmora::service
