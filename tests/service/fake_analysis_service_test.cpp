// The test double itself: a fake that no test talked to still stops.
#include "support/fake_analysis_service.hpp"

#include <gtest/gtest.h>

namespace pelmora::testing {
namespace {

TEST(FakeAnalysisServiceItself, StopsWhenDestroyedRightAfterStarting) {
    // A stop that came before the server's loop started used to be lost, and
    // the destructor then waited for ever.
    for (int round = 0; round < 200; ++round) {
        FakeAnalysisService service;
        EXPECT_GT(service.port(), 0);
    }
}

}  // namespace
}  // namespace pelmora::testing
