// One app per data folder: the folder's lock is taken once, not by a second
// taker, and not kept by a program the app started once the app lets go.
#include "platform/instance_lock.hpp"

#include <gtest/gtest.h>

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace pelmora::platform {
namespace {

TEST(InstanceLock, ASecondAppOnTheFolderIsRefusedUntilTheFirstLetsGo) {
    testing::TempDir dir;
    const auto data_dir = dir.path() / "share" / "com.pelmora.desktop";
    std::optional<FileLock> first;
    {
        auto locked = lock_data_folder(data_dir);
        ASSERT_TRUE(locked.has_value()) << locked.error().message;
        ASSERT_TRUE(locked->has_value());
        first = std::move(**locked);
    }
    auto second = lock_data_folder(data_dir);
    ASSERT_TRUE(second.has_value()) << second.error().message;
    EXPECT_FALSE(second->has_value());

    // A program the app started (the browser) outlives it without its lock.
    testing::ChildProcess browser({"sleep", "30"});
    first.reset();
    auto after = lock_data_folder(data_dir);
    ASSERT_TRUE(after.has_value()) << after.error().message;
    EXPECT_TRUE(after->has_value());
}

}  // namespace
}  // namespace pelmora::platform
