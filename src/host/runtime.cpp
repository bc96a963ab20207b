/*
 * Runs tasks on one serial thread or on a pool of workers. Both posting functions wrap the task
 * first, which counts it as unfinished and keeps its exceptions off the thread. The wrapper holds
 * a reference to the Runtime, so the Runtime must outlive it.
 */
#include "host/runtime.hpp"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>

namespace pelmora {

struct Runtime {
    explicit Runtime(unsigned worker_count)
        : workers(worker_count), serial_guard(asio::make_work_guard(serial)), serial_thread([this] { serial.run(); }) {}

    // Tasks still queued are dropped; the joins wait for running ones, so this must not run on one
    // of the runtime's own threads.
    ~Runtime() {
        serial_guard.reset();
        serial.stop();
        if (serial_thread.joinable()) serial_thread.join();
        workers.stop();
        workers.join();
    }

    std::atomic<int> unfinished_tasks{0};
    asio::thread_pool workers;
    asio::io_context serial;
    asio::executor_work_guard<asio::io_context::executor_type> serial_guard;
    // Declared last, since members are built in order: the thread enters run() at once, and
    // without the guard run() would return on an empty queue.
    std::thread serial_thread;
};

void RuntimeDeleter::operator()(Runtime* runtime) const { delete runtime; }

RuntimePtr make_runtime(unsigned worker_count) { return RuntimePtr(new Runtime(worker_count)); }

namespace {

// A task that throws must not take the thread (and the process) down; the
// lock it held is already marked poisoned by its guard.
std::function<void()> contained(Runtime& runtime, std::function<void()> task) {
    // Counted before queueing: with two tasks posted and one finished, the count is 1 even if the
    // other has not started.
    ++runtime.unfinished_tasks;
    return [&runtime, task = std::move(task)] {
        try {
            task();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "task failed: %s\n", error.what());
        } catch (...) {
            std::fprintf(stderr, "task failed\n");
        }
        --runtime.unfinished_tasks;
    };
}

}  // namespace

void post_serial(Runtime& runtime, std::function<void()> task) {
    asio::post(runtime.serial, contained(runtime, std::move(task)));
}

void post_worker(Runtime& runtime, std::function<void()> task) {
    asio::post(runtime.workers, contained(runtime, std::move(task)));
}

bool has_unfinished_tasks(const Runtime& runtime) { return runtime.unfinished_tasks.load() > 0; }

}  // namespace pelmora
