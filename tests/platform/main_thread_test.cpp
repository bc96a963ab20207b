// Work handed to the GUI thread runs there and nowhere else, also after the
// GUI loop has ended.
#include "platform/main_thread.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace pelmora::platform {
namespace {

TEST(RunOnMain, RunsAtOnceOnTheThreadThatOwnsTheLoop) {
    GMainContext* gui_context = g_main_context_default();
    ASSERT_TRUE(g_main_context_acquire(gui_context));
    bool ran = false;
    run_on_main([&] { ran = true; });
    g_main_context_release(gui_context);
    EXPECT_TRUE(ran);
}

TEST(RunOnMain, AWorkersTaskWaitsForTheLoopEvenWhenNoLoopRuns) {
    // No loop runs here, as after the app's loop has ended: the task must
    // not run on the worker.
    const std::thread::id gui_thread = std::this_thread::get_id();
    std::atomic<bool> ran_on_worker = false;
    std::thread::id ran_on;
    std::thread worker([&] {
        run_on_main([&] {
            ran_on = std::this_thread::get_id();
            if (ran_on != gui_thread) ran_on_worker = true;
        });
    });
    worker.join();
    EXPECT_FALSE(ran_on_worker);
    EXPECT_EQ(ran_on, std::thread::id());

    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_EQ(ran_on, gui_thread);
}

}  // namespace
}  // namespace pelmora::platform
