// A stand-in for the analysis service on 127.0.0.1 with an ephemeral port:
// every endpoint the app calls, replies scripted per test (status, body,
// delay, a reply held until released, a connection dropped before the status
// or cut inside the body), and a log of the requests as they arrived. On
// request it keeps its jobs and an account, as the real service does.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pelmora::testing {

enum class FakeRoute { UsersMe, Analysis, Job, Result, NamesVerify, Feedback, Checkout, Unknown };

struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;  // extra headers, e.g. Location
    std::chrono::milliseconds delay{0};  // before answering (cut short when the fake stops)
    bool hold = false;                   // answer only after release_held()
    bool drop_connection = false;        // close the connection before any status line
    bool cut_body = false;               // announce the whole body, send half of it, close
};

ScriptedReply json_reply(int status, std::string body);

// How the fake treats a connection after its reply.
enum class FakeConnections {
    OnePerRequest,  // closed after each reply: a client never reuses one
    KeptAlive,      // kept open for the client's next request, as real services do
};

struct RecordedRequest {
    FakeRoute route = FakeRoute::Unknown;
    std::string method;
    std::string target;  // path and query exactly as sent
    std::string path;    // percent-decoded, without the query
    std::multimap<std::string, std::string> headers;  // names as sent
    std::string body;

    bool has_header(const std::string& name) const;
    std::string header(const std::string& name) const;  // "" when absent
};

// A completed analysis result that the defaults answer with.
extern const char* const kSampleAnalysisResult;

// A poll reply: the job `job_id` complete with the sample result.
std::string complete_reply(const std::string& job_id);

class FakeAnalysisService {
public:
    // Listens on 127.0.0.1, port 0 (any free one) unless given.
    explicit FakeAnalysisService(int port = 0, FakeConnections connections = FakeConnections::OnePerRequest);
    ~FakeAnalysisService();
    FakeAnalysisService(const FakeAnalysisService&) = delete;
    FakeAnalysisService& operator=(const FakeAnalysisService&) = delete;

    std::string base_url() const;
    int port() const { return port_; }

    // Replies for one route, used in order; the last one repeats. A route
    // without a script answers like a healthy service (see defaults in the
    // .cpp): balance 10, job "job-1", job complete with the sample result,
    // recovery 404, no verdicts, feedback 204, an https checkout page.
    void script(FakeRoute route, std::vector<ScriptedReply> replies);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests_to(FakeRoute route) const;

    // Waits until `count` requests have arrived (bounded by `timeout`).
    bool wait_for_requests(size_t count, std::chrono::milliseconds timeout) const;

    // From now on, replies that are not scripted come from a service that
    // keeps its jobs: the balance starts at `balance`; each submission is
    // charged its type's cost and makes a new job ("job-1", "job-2", …),
    // but a repeat under an Idempotency-Key seen before answers the first
    // one's job with no charge (and 422 when its body differs); a poll of a
    // known job answers it complete, naming it, with the sample result whose
    // assessment ends with " (job-N)", which the recovery then finds by text
    // version and type (naming both; the last such job polled);
    // a poll of an unknown job answers 404. A poll that a script answers 503
    // fails the job and refunds its cost.
    void keep_jobs(long balance);
    long balance() const;

    // Holds the next `count` requests of `route`, whatever answers them (a
    // script or the kept jobs, which charge as the request arrives), until
    // release_held().
    void hold_next(FakeRoute route, int count = 1);

    // Lets every held reply, present and future, go out.
    void release_held();

    // The next request of `route` is handled as ever (the kept jobs charge a
    // submission and make its job) but answered with `reply`, as a gateway
    // that gave up waiting for the service does.
    void answer_next_with(FakeRoute route, ScriptedReply reply);

    // Blocks until the server stops (for the standalone runner).
    void wait();
    void stop();

private:
    struct Server;
    struct KeptJob {
        std::string type;
        std::string version_hash;
        bool failed = false;
    };
    ScriptedReply next_reply(FakeRoute route, const RecordedRequest& request);
    ScriptedReply scripted_or_kept_reply(FakeRoute route, const RecordedRequest& request);  // mutex_ held
    ScriptedReply kept_jobs_reply(FakeRoute route, const RecordedRequest& request);  // mutex_ held
    void record(RecordedRequest request);
    void pause(const ScriptedReply& reply);

    std::unique_ptr<Server> server_;
    int port_ = 0;
    std::thread listener_;

    mutable std::mutex mutex_;  // guards: scripts_, log_, released_, stopping_, keeps_jobs_, balance_, jobs_, results_,
                                // keyed_jobs_, holds_, replacements_
    mutable std::condition_variable changed_;
    std::map<FakeRoute, std::vector<ScriptedReply>> scripts_;
    bool keeps_jobs_ = false;
    long balance_ = 0;
    std::map<std::string, KeptJob> jobs_;
    std::map<std::pair<std::string, std::string>, std::string> results_;  // by text version and type
    std::map<std::string, std::pair<std::string, std::string>> keyed_jobs_;  // key → (request body, job id)
    std::map<FakeRoute, int> holds_;  // requests still to hold, by route
    std::map<FakeRoute, std::vector<ScriptedReply>> replacements_;  // answers of requests handled as ever
    std::vector<RecordedRequest> log_;
    bool released_ = false;
    bool stopping_ = false;
};

}  // namespace pelmora::testing
