/*
 * When the process is root, runs the current test again as uid 65534 and reports a failure of that
 * run in this one. The first such call copies the running binary into a folder under /tmp, and
 * later calls in the same process reuse it. In the child the effective uid is no longer 0, so its
 * own call returns false and the test body runs there, which ends the recursion.
 */
#include "support/ordinary_user.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "support/child_process.hpp"

namespace pelmora::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOrdinaryUser = "65534";

// A copy of the running test binary in a folder every user may enter: the
// build folder may lie where only root can (CI clones below /root). Removed
// when the tests end.
class ReachableBinary {
public:
    ReachableBinary() {
        std::string pattern = "/tmp/pelmora-ordinary-user-XXXXXX";
        // mkdtemp overwrites the X's in place, so the pattern must be a writable string.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        folder_ = pattern;
        binary_ = folder_ / "tests";
        fs::copy_file("/proc/self/exe", binary_);
        const auto everyone = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
        // mkdtemp creates the folder with mode 0700; without 0755 the other user could not enter
        // it.
        fs::permissions(folder_, everyone);
        fs::permissions(binary_, everyone);
    }
    ~ReachableBinary() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    const fs::path& folder() const { return folder_; }
    const fs::path& binary() const { return binary_; }

private:
    fs::path folder_;
    fs::path binary_;
};

}  // namespace

bool rerun_as_ordinary_user() {
    if (::geteuid() != 0) return false;
    static const ReachableBinary reachable;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite `Store` and test `ReadOnly` give `Store.ReadOnly`, which selects that one test.
    const std::string filter = std::string(test->test_suite_name()) + "." + test->name();

    ChildProcess run({"setpriv", std::string("--reuid=") + kOrdinaryUser, std::string("--regid=") + kOrdinaryUser,
                      "--clear-groups", "env", "-C", reachable.folder().string(), "TMPDIR=/tmp",
                      "HOME=" + reachable.folder().string(), reachable.binary().string(), "--gtest_filter=" + filter,
                      "--gtest_color=no"});
    auto ending = run.wait();
    // Both failures are non-fatal, so true is still returned and the caller skips its body as
    // root.
    if (ending.exit_status != 0) {
        ADD_FAILURE() << "failed as user " << kOrdinaryUser << ":\n" << ending.output;
    } else if (ending.output.find("[  PASSED  ] 1 test.") == std::string::npos) {
        // A filter that matched nothing would pass without running anything.
        ADD_FAILURE() << "ran nothing as user " << kOrdinaryUser << ":\n" << ending.output;
    }
    return true;
}

}  // namespace pelmora::testing
