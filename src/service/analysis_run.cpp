#include "service/analysis_run.hpp"

#include <fmt/format.h>

#include "common/error_texts.hpp"
#include "common/uuid.hpp"
#include "service/analysis_cache_store.hpp"
#include "service/analysis_request_assembly.hpp"
#include "service/analysis_type.hpp"
#include "service/credit_operations.hpp"

namespace pelmora {
namespace {

// What the first hold of the lock yields: a stored analysis to answer with,
// or the request to send.
struct PreparedRun {
    std::optional<AnalysisCache> stored;
    AnalysisRequestPayload payload;
};

Expected<PreparedRun> prepare_run(DbState& db, const AnalysisRunArguments& arguments, const AnalysisType& type) {
    auto guard = db.connection.lock();
    if (!guard) return guard.error();
    sqlite3* connection = (*guard)->get();

    auto row = read_analysis_manuscript_row(connection, arguments.manuscript_id, arguments.user_sub);
    if (!row) return row.error();
    auto language = require_language(*row);
    if (!language) return language.error();
    if (row->version_hash && !arguments.replace) {
        auto stored = find_stored_analysis(connection, arguments.manuscript_id, *row->version_hash, type.name);
        if (!stored) return stored.error();
        if (*stored) return PreparedRun{std::move(*stored), {}};
    }
    auto payload = assemble_analysis_request(connection, arguments.manuscript_id, *row, *language);
    if (!payload) return payload.error();
    return PreparedRun{std::nullopt, std::move(*payload)};
}

Expected<void> check_credits(const ServiceEndpoint& endpoint, const std::optional<std::string>& access_token,
                             int64_t cost) {
    auto balance = fetch_credit_balance(endpoint, access_token, std::nullopt);
    if (!balance) return balance.error();
    if (*balance < cost) {
        return make_error(fmt::format(fmt::runtime(texts::kInsufficientCredits), *balance, cost));
    }
    return {};
}

Expected<AnalysisCache> store_result(const AnalysisRunContext& context, const AnalysisRunArguments& arguments,
                                     const AnalysisType& type, const std::optional<std::string>& version_hash,
                                     const AnalysisBackendResponse& result) {
    AnalysisCache analysis = make_stored_analysis(new_uuid_v4(), arguments.manuscript_id, version_hash, result,
                                                  format_rfc3339_utc(context.wall_clock()), type.cost_in_credits,
                                                  type.name);
    auto guard = context.db.connection.lock();
    if (!guard) return guard.error();
    auto stored = arguments.replace ? replace_stored_analyses((*guard)->get(), analysis)
                                    : insert_stored_analysis((*guard)->get(), analysis);
    if (!stored) return stored.error();
    return analysis;
}

}  // namespace

Expected<AnalysisCache> run_analysis_job(const AnalysisRunContext& context, const AnalysisRunArguments& arguments) {
    const AnalysisType type = reduce_analysis_type(arguments.analysis_type);

    auto prepared = prepare_run(context.db, arguments, type);
    if (!prepared) return prepared.error();
    if (prepared->stored) return std::move(*prepared->stored);

    AnalysisRequestPayload& payload = prepared->payload;
    if (payload.manuscript.narrator_name) {
        apply_narrator(*payload.manuscript.narrator_name, payload.characters, payload.scenes);
    }

    auto credits = check_credits(context.endpoint, arguments.access_token, type.cost_in_credits);
    if (!credits) return credits.error();

    ServiceClient client(context.endpoint);
    AnalysisJobRequest job{type.submission_path, write_analysis_request(payload), arguments.access_token,
                           payload.manuscript.version_hash, type.name};
    auto result = obtain_analysis_result(client, job, context.timing);
    if (!result) return result.error();

    return store_result(context, arguments, type, payload.manuscript.version_hash, *result);
}

}  // namespace pelmora
