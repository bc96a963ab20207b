// Where commands run: one serial thread for the synchronous commands, so they
// run one after another in delivery order without blocking the window, and a
// worker pool for the asynchronous ones and background tasks.
#pragma once

#include <functional>
#include <memory>

namespace pelmora {

struct Runtime;

struct RuntimeDeleter {
    void operator()(Runtime* runtime) const;
};
using RuntimePtr = std::unique_ptr<Runtime, RuntimeDeleter>;

RuntimePtr make_runtime(unsigned worker_count = 4);

// Queues `task` on the serial command thread.
void post_serial(Runtime& runtime, std::function<void()> task);

// Starts `task` on a worker; nothing waits for it.
void post_worker(Runtime& runtime, std::function<void()> task);

// Whether a queued or running task has not finished yet.
bool has_unfinished_tasks(const Runtime& runtime);

}  // namespace pelmora
