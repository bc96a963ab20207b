// A started core whose analysis service is a fake on loopback, with a fake
// monotonic clock whose sleeps return at once, and helpers to seed the store
// with plain SQL.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/core_state.hpp"
#include "db/statement.hpp"
#include "support/core_fixture.hpp"
#include "support/fake_analysis_service.hpp"

namespace pelmora::testing {

// Time that moves only when someone sleeps.
class FakeMonotonicTime {
public:
    MonotonicInstant now() {
        std::scoped_lock lock(mutex_);
        return MonotonicInstant(elapsed_);
    }
    void sleep(std::chrono::milliseconds duration) {
        std::function<void(std::chrono::milliseconds)> hook;
        {
            std::scoped_lock lock(mutex_);
            elapsed_ += duration;
            sleeps_.push_back(duration);
            hook = on_sleep_;
        }
        if (hook) hook(duration);
    }
    // Called by each sleep, on the sleeping thread: a test acts at the very
    // moment a run pauses.
    void on_sleep(std::function<void(std::chrono::milliseconds)> hook) {
        std::scoped_lock lock(mutex_);
        on_sleep_ = std::move(hook);
    }
    std::vector<std::chrono::milliseconds> sleeps() {
        std::scoped_lock lock(mutex_);
        return sleeps_;
    }

private:
    std::mutex mutex_;  // guards: elapsed_, sleeps_, on_sleep_
    std::chrono::nanoseconds elapsed_{0};
    std::vector<std::chrono::milliseconds> sleeps_;
    std::function<void(std::chrono::milliseconds)> on_sleep_;
};

// A core whose analysis service is at `base_url` and whose waits pass on `time`.
inline std::unique_ptr<StartedCore> start_core_for_service(const std::string& base_url, FakeMonotonicTime& time) {
    return start_core([&](AppHandle& app) {
        app.settings.analysis_service_base_url = base_url;
        app.monotonic_clock = [&time] { return time.now(); };
        app.sleep = [&time](std::chrono::milliseconds duration) { time.sleep(duration); };
    });
}

// Runs plain SQL statements on the core's store.
inline void run_sql(CoreState& core, const std::string& statements) {
    auto guard = core.db.connection.lock();
    ASSERT_TRUE(guard.has_value());
    auto done = execute_batch((*guard)->get(), statements);
    ASSERT_TRUE(done.has_value()) << done.error().message;
}

// The first column of the first row as text ("NULL" for null, "" for no row).
inline std::string first_text(CoreState& core, const std::string& statement) {
    auto guard = core.db.connection.lock();
    if (!guard) return "poisoned";
    auto prepared = Statement::prepare((*guard)->get(), statement);
    if (!prepared) return prepared.error().message;
    auto stepped = prepared->step();
    if (!stepped || *stepped == StepResult::Done) return "";
    if (prepared->column_kind(0) == ColumnKind::Null) return "NULL";
    return prepared->column_text(0);
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override { started_ = start_core_for_service(service_.base_url(), time_); }

    CoreState& core() { return *started_->core; }
    CommandReply call(const std::string& name, const std::string& args_json) {
        return call_command(core(), name, args_json);
    }

    void sql(const std::string& statements) { run_sql(core(), statements); }
    std::string query_text(const std::string& statement) { return first_text(core(), statement); }

    FakeAnalysisService service_;
    FakeMonotonicTime time_;
    std::unique_ptr<StartedCore> started_;
};

// A base URL where nothing listens: a loopback port that was free a moment ago.
inline std::string unreachable_base_url() {
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

}  // namespace pelmora::testing
