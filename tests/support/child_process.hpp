// A program run as a child process, for tests that need a second process:
// started with extra environment variables, its standard output collected,
// and stoppable and continuable from the test.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace pelmora::testing {

class ChildProcess {
public:
    // Starts `arguments[0]` (a path, or a name looked up in PATH) with the rest as its arguments, the test's
    // environment plus `environment` ("NAME=value" entries), standard error
    // passed through.
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits until the child stops itself (SIGSTOP); false when it ended instead.
    bool wait_until_stopped();
    void resume();
    void send_signal(int signal_number);

    struct Ending {
        bool exited = false;   // ended by exit; otherwise by the signal below
        int exit_status = -1;
        int signal = 0;
        std::string output;    // all it wrote to standard output
    };
    Ending wait();

private:
    pid_t pid_ = -1;
    int output_fd_ = -1;
    int last_status_ = 0;
    bool ended_ = false;
};

}  // namespace pelmora::testing
