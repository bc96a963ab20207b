/*
 * Runs an HTTP server on a thread of its own and answers each routed request in fixed steps:
 * choose a reply, log the request, wait out any delay or hold, then send, cut or drop. The reply
 * comes from the route's script, else from the kept jobs or the defaults, and a queued replacement
 * may then take its place. Server threads and the test share this state under one mutex, and one
 * condition variable announces new requests, a release and the stop. Stopping wakes paused
 * handlers first, so that the listener thread can be joined.
 */
#include "support/fake_analysis_service.hpp"

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <netinet/in.h>
#include <signal.h>
#include <strings.h>
#include <sys/socket.h>

#include <cstdlib>
#include <stdexcept>

namespace pelmora::testing {
namespace {

// Gives the port in host byte order; -1 for other address families, such as Unix sockets, so that
// they match no real port.
int port_of(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// The handler never sees its socket, so a dropped connection is found by its
// two ports among the process's open descriptors and shut down before the
// server writes anything.
void shut_down_connection(int local_port, int remote_port) {
    DIR* descriptors = opendir("/proc/self/fd");
    if (!descriptors) return;
    while (dirent* entry = readdir(descriptors)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        // Skips names that are not wholly a number, such as "." and "..".
        if (end == entry->d_name || *end != '\0') continue;
        sockaddr_storage local{}, remote{};
        socklen_t local_size = sizeof local, remote_size = sizeof remote;
        // Both calls fail on descriptors that are not sockets, and getpeername also fails on the
        // listening socket, which has no peer.
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &local_size) != 0) continue;
        if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&remote), &remote_size) != 0) continue;
        // The client's socket may be in this same process, but with the ports swapped: if the
        // server's end is 8080 to 50000, the client's is 50000 to 8080. Comparing local with local
        // and remote with remote picks the server's end.
        if (port_of(local) == local_port && port_of(remote) == remote_port) {
            // The descriptor is shut down but not closed, because the server still owns it and
            // will close it itself.
            shutdown(static_cast<int>(fd), SHUT_RDWR);
        }
    }
    closedir(descriptors);
}

ScriptedReply default_reply(FakeRoute route) {
    switch (route) {
        case FakeRoute::UsersMe: return json_reply(200, R"({"credit_balance":10,"email":"writer@example.test"})");
        case FakeRoute::Analysis: return json_reply(202, R"({"job_id":"job-1"})");
        case FakeRoute::Job:
            return json_reply(200, std::string(R"({"status":"complete","result":)") + kSampleAnalysisResult + "}");
        case FakeRoute::Result: return json_reply(404, R"({"error":"not found"})");
        case FakeRoute::NamesVerify: return json_reply(200, R"({"results":{}})");
        case FakeRoute::Feedback: return ScriptedReply{204, "", "application/json"};
        case FakeRoute::Checkout:
            return json_reply(200, R"({"approval_url":"https://pay.example.test/checkout/session-1"})");
        case FakeRoute::Unknown: break;
    }
    return json_reply(404, R"({"error":"no such endpoint"})");
}

// The value of `name` in the query of `target`, as sent (the tests' values
// need no decoding).
std::string query_value(const std::string& target, const std::string& name) {
    // For "/v1/analysis/result?version_hash=ab&type=deep" and the name "type", the first pair is
    // "version_hash=ab", which does not match; the second is "type=deep", which gives "deep". A
    // missing name and an empty value both give "".
    size_t query = target.find('?');
    if (query == std::string::npos) return "";
    size_t at = query;
    while (at != std::string::npos) {
        size_t start = at + 1;
        size_t end = target.find('&', start);
        std::string pair = target.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The "=" is part of the match, so that a longer name with the same beginning is not taken
        // for this one.
        if (pair.starts_with(name + "=")) return pair.substr(name.size() + 1);
        // After the last pair this is npos, which ends the loop.
        at = end;
    }
    return "";
}

std::string type_of(const std::string& target) {
    std::string type = query_value(target, "type");
    return type.empty() ? "standard" : type;
}

// A type other than "structural" and "deep", known or not, costs 1.
long cost_of(const std::string& type) { return type == "structural" ? 3 : type == "deep" ? 2 : 1; }

// The Idempotency-Key header's value without its quotes; "" when absent.
std::string idempotency_key_of(const RecordedRequest& request) {
    std::string key = request.header("Idempotency-Key");
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (key.size() >= 2 && key.front() == '"' && key.back() == '"') key = key.substr(1, key.size() - 2);
    return key;
}

// "/v1/analysis/job/job-2" gives "job-2"; a path outside the prefix gives "", which is no kept
// job's id.
std::string job_id_of(const RecordedRequest& request) {
    const std::string prefix = "/v1/analysis/job/";
    return request.path.starts_with(prefix) ? request.path.substr(prefix.size()) : "";
}

bool equal_ignoring_case(const std::string& left, const std::string& right) {
    // The sizes are compared first because strncasecmp looks only at the left side's length and
    // would accept a longer right side that begins with it.
    return left.size() == right.size() && strncasecmp(left.c_str(), right.c_str(), left.size()) == 0;
}

}  // namespace

// The defaults splice this text into their replies as it stands, so "b" stays before "a" in
// pacing_map. The kept jobs parse and dump it, which sorts the keys.
const char* const kSampleAnalysisResult =
    R"({"character_analyses":{"Mara":{"role":"protagonist","arc":"rises"}},)"
    R"("timeline_analysis":{"events":[]},"plot_thread_analysis":[{"thread":"the letter","resolved":false}],)"
    R"("overall_assessment":"A steady draft with a clear spine.","deep_recommended":true,)"
    R"("pacing_map":{"b":2,"a":1}})";

std::string complete_reply(const std::string& job_id) {
    // Dumping the id through the JSON library adds its quotes and escapes.
    return std::string(R"({"status":"complete","job_id":)") + nlohmann::json(job_id).dump() +
           R"(,"result":)" + kSampleAnalysisResult + "}";
}

ScriptedReply json_reply(int status, std::string body) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

bool RecordedRequest::has_header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (equal_ignoring_case(key, name)) return true;
    }
    return false;
}

std::string RecordedRequest::header(const std::string& name) const {
    // When a header was sent more than once, the first in the multimap's order wins.
    for (const auto& [key, value] : headers) {
        if (equal_ignoring_case(key, name)) return value;
    }
    return "";
}

// Defined here so that the header needs no httplib.
struct FakeAnalysisService::Server {
    httplib::Server http;
};

FakeAnalysisService::FakeAnalysisService(int port, FakeConnections connections) : server_(new Server) {
    // A client that hangs up must not end the test process.
    signal(SIGPIPE, SIG_IGN);
    auto& http = server_->http;
    // By default one request per connection, so that only the tests that ask
    // for it see a client reuse one.
    http.set_keep_alive_max_count(connections == FakeConnections::KeptAlive ? 1000 : 1);

    // Makes the handler for one route. The route is captured by value, since the handler lives on
    // in the server after this call has returned.
    auto serve = [this](FakeRoute route) {
        return [this, route](const httplib::Request& request, httplib::Response& response) {
            RecordedRequest recorded{route, request.method, request.target, request.path, {}, request.body};
            for (const auto& [name, value] : request.headers) recorded.headers.emplace(name, value);
            // The reply is chosen before the request is logged, so a test that has seen the
            // request in the log also sees its charge in balance().
            ScriptedReply reply = next_reply(route, recorded);
            record(std::move(recorded));
            // The pause comes after logging, so wait_for_requests() can report a request whose
            // reply is still held.
            pause(reply);
            if (reply.drop_connection) {
                shut_down_connection(request.local_port, request.remote_port);
                return;
            }
            response.status = reply.status;
            for (const auto& [name, value] : reply.headers) response.set_header(name, value);
            if (reply.cut_body) {
                // The provider runs after this handler has returned, so it shares ownership of a
                // copy of the body.
                auto body = std::make_shared<std::string>(reply.body);
                // The full size is announced, but the provider writes only half and returns false,
                // which makes the server give up the connection. Of a 10-byte body the client is
                // promised 10 bytes and gets 5.
                response.set_content_provider(body->size(), reply.content_type,
                                              [body](size_t offset, size_t, httplib::DataSink& sink) {
                                                  if (offset == 0) sink.write(body->data(), body->size() / 2);
                                                  return false;
                                              });
                return;
            }
            if (!reply.body.empty()) response.set_content(reply.body, reply.content_type.c_str());
        };
    };
    http.Get("/v1/users/me", serve(FakeRoute::UsersMe));
    http.Post("/v1/analysis", serve(FakeRoute::Analysis));
    http.Get(R"(/v1/analysis/job/(.*))", serve(FakeRoute::Job));
    http.Get("/v1/analysis/result", serve(FakeRoute::Result));
    http.Post("/v1/names/verify", serve(FakeRoute::NamesVerify));
    http.Post("/v1/feedback", serve(FakeRoute::Feedback));
    http.Post("/v1/credits/checkout", serve(FakeRoute::Checkout));
    http.set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (response.status != 404) return;
        RecordedRequest recorded{FakeRoute::Unknown, request.method, request.target, request.path, {}, request.body};
        for (const auto& [name, value] : request.headers) recorded.headers.emplace(name, value);
        record(std::move(recorded));
    });

    if (port == 0) {
        port_ = http.bind_to_any_port("127.0.0.1");
    } else {
        // A failed bind becomes -1, so that the check below covers both ways of binding. It throws
        // before the listener thread exists, so no thread is left to join.
        port_ = http.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (port_ <= 0) throw std::runtime_error("fake analysis service: cannot listen on 127.0.0.1");
    // The socket listens from bind on, so clients may connect at once.
    listener_ = std::thread([this] { server_->http.listen_after_bind(); });
    // stop() is lost on a server whose loop has not started yet: a fake that
    // no request reached would then never stop, and its destructor hang.
    for (int waited_ms = 0; !server_->http.is_running() && waited_ms < 10000; waited_ms += 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FakeAnalysisService::~FakeAnalysisService() {
    stop();
    // wait() may have joined the thread already, and joining twice would throw.
    if (listener_.joinable()) listener_.join();
}

void FakeAnalysisService::stop() {
    {
        std::scoped_lock lock(mutex_);
        // Set under the lock and announced before the server stops: a handler waiting in pause()
        // must wake and return, or the server's threads could not finish.
        stopping_ = true;
    }
    changed_.notify_all();
    server_->http.stop();
}

void FakeAnalysisService::wait() {
    if (listener_.joinable()) listener_.join();
}

std::string FakeAnalysisService::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void FakeAnalysisService::script(FakeRoute route, std::vector<ScriptedReply> replies) {
    std::scoped_lock lock(mutex_);
    // Replaces whatever was left of an earlier script; an empty list puts the route back on the
    // defaults or the kept jobs.
    scripts_[route] = std::move(replies);
}

// Takes the lock once for the whole choice, so that concurrent requests cannot get the same
// scripted step or job id. The helpers it calls rely on that lock and must not take it again.
ScriptedReply FakeAnalysisService::next_reply(FakeRoute route, const RecordedRequest& request) {
    std::scoped_lock lock(mutex_);
    // This runs even when a replacement follows, because it does the charging and makes the job.
    ScriptedReply reply = scripted_or_kept_reply(route, request);
    if (auto replaced = replacements_.find(route); replaced != replacements_.end() && !replaced->second.empty()) {
        reply = replaced->second.front();
        replaced->second.erase(replaced->second.begin());
    }
    if (auto held = holds_.find(route); held != holds_.end() && held->second > 0) {
        --held->second;
        // A hold is only ever added here, so a reply scripted with its own hold keeps it.
        reply.hold = true;
    }
    return reply;
}

ScriptedReply FakeAnalysisService::scripted_or_kept_reply(FakeRoute route, const RecordedRequest& request) {
    auto found = scripts_.find(route);
    if (found == scripts_.end() || found->second.empty()) {
        return keeps_jobs_ ? kept_jobs_reply(route, request) : default_reply(route);
    }
    auto& queue = found->second;
    ScriptedReply reply = queue.front();
    // The last reply stays in the queue and repeats: a script of A and B answers A, B, B and so
    // on.
    if (queue.size() > 1) queue.erase(queue.begin());
    if (keeps_jobs_ && route == FakeRoute::Job && reply.status == 503) {
        auto job = jobs_.find(job_id_of(request));
        // The failed flag limits the refund to one per job. From a balance of 10 a deep job leaves
        // 8; the first 503 brings it back to 10, and a repeated 503 changes nothing.
        if (job != jobs_.end() && !job->second.failed) {
            job->second.failed = true;
            balance_ += cost_of(job->second.type);
        }
    }
    return reply;
}

ScriptedReply FakeAnalysisService::kept_jobs_reply(FakeRoute route, const RecordedRequest& request) {
    using Json = nlohmann::json;
    switch (route) {
        case FakeRoute::UsersMe: return json_reply(200, Json{{"credit_balance", balance_}}.dump());
        case FakeRoute::Analysis: {
            // A repeat under a key seen before gets the first submission's
            // job, with no charge; a different request under it is refused.
            const std::string key = idempotency_key_of(request);
            // A submission without a key is never stored in keyed_jobs_ and so makes a new job
            // each time.
            if (auto seen = keyed_jobs_.find(key); !key.empty() && seen != keyed_jobs_.end()) {
                if (seen->second.first != request.body) {
                    return json_reply(422, R"({"error":"idempotency key reused with another request"})");
                }
                return json_reply(202, Json{{"job_id", seen->second.second}}.dump());
            }
            const std::string type = type_of(request.target);
            // The balance is not checked first, so it can fall below zero.
            balance_ -= cost_of(type);
            // Jobs are never removed from the map, so its size plus one is an unused number.
            const std::string id = "job-" + std::to_string(jobs_.size() + 1);
            // With exceptions off, a body that is not JSON parses to a discarded value. That is no
            // object, so the version hash stays empty and the job is made all the same.
            Json body = Json::parse(request.body, nullptr, false);
            std::string version_hash;
            if (body.is_object() && body["manuscript"].is_object() && body["manuscript"]["version_hash"].is_string()) {
                version_hash = body["manuscript"]["version_hash"].get<std::string>();
            }
            jobs_[id] = KeptJob{type, version_hash};
            if (!key.empty()) keyed_jobs_[key] = {request.body, id};
            return json_reply(202, Json{{"job_id", id}}.dump());
        }
        case FakeRoute::Job: {
            const std::string id = job_id_of(request);
            auto job = jobs_.find(id);
            if (job == jobs_.end()) return json_reply(404, R"({"error":"no such job"})");
            // A failed job stays failed, even once the script has moved on to other replies.
            if (job->second.failed) return json_reply(503, "the job failed");
            // Each job's report names it, so that a test tells one job's
            // report from another's.
            Json result = Json::parse(kSampleAnalysisResult);
            result["overall_assessment"] = result["overall_assessment"].get<std::string>() + " (" + id + ")";
            // The report is stored when the job is polled, not when it is submitted, so recovery
            // finds nothing before the first successful poll. A later poll with the same version
            // and type overwrites it.
            results_[{job->second.version_hash, job->second.type}] = result.dump();
            return json_reply(200, Json{{"status", "complete"}, {"job_id", id}, {"result", result}}.dump());
        }
        case FakeRoute::Result: {
            const std::string version_hash = query_value(request.target, "version_hash");
            // The type is taken as sent, without the "standard" that a submission falls back on.
            const std::string type = query_value(request.target, "type");
            auto result = results_.find({version_hash, type});
            if (result == results_.end()) return json_reply(404, R"({"error":"not found"})");
            // The stored text is parsed again so that the result goes out as a nested object and
            // not as a string.
            Json reply{{"version_hash", version_hash}, {"type", type}, {"result", Json::parse(result->second)}};
            return json_reply(200, reply.dump());
        }
        default: return default_reply(route);
    }
}

void FakeAnalysisService::keep_jobs(long balance) {
    std::scoped_lock lock(mutex_);
    keeps_jobs_ = true;
    // Only the balance is reset; jobs and keys from before the call remain.
    balance_ = balance;
}

long FakeAnalysisService::balance() const {
    std::scoped_lock lock(mutex_);
    return balance_;
}

void FakeAnalysisService::record(RecordedRequest request) {
    {
        std::scoped_lock lock(mutex_);
        log_.push_back(std::move(request));
    }
    changed_.notify_all();
}

void FakeAnalysisService::pause(const ScriptedReply& reply) {
    std::unique_lock lock(mutex_);
    // The delay runs before any hold. Waiting gives up the mutex, so other requests are still
    // served meanwhile, and a stop cuts both waits short.
    if (reply.delay.count() > 0) changed_.wait_for(lock, reply.delay, [this] { return stopping_; });
    if (reply.hold) changed_.wait(lock, [this] { return released_ || stopping_; });
}

void FakeAnalysisService::hold_next(FakeRoute route, int count) {
    std::scoped_lock lock(mutex_);
    // Counts add up: two calls with 1 hold the next two requests.
    holds_[route] += count;
}

void FakeAnalysisService::answer_next_with(FakeRoute route, ScriptedReply reply) {
    std::scoped_lock lock(mutex_);
    replacements_[route].push_back(std::move(reply));
}

void FakeAnalysisService::release_held() {
    {
        std::scoped_lock lock(mutex_);
        // Never set back, so later holds pass straight through.
        released_ = true;
    }
    changed_.notify_all();
}

std::vector<RecordedRequest> FakeAnalysisService::requests() const {
    std::scoped_lock lock(mutex_);
    return log_;
}

std::vector<RecordedRequest> FakeAnalysisService::requests_to(FakeRoute route) const {
    std::scoped_lock lock(mutex_);
    std::vector<RecordedRequest> matching;
    for (const auto& request : log_) {
        if (request.route == route) matching.push_back(request);
    }
    return matching;
}

bool FakeAnalysisService::wait_for_requests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Counts from the start of the log, not from this call; false when the timeout passes first.
    return changed_.wait_for(lock, timeout, [&] { return log_.size() >= count; });
}

}  // namespace pelmora::testing
