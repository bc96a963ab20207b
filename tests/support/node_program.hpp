// A Node.js program run as a child process for one test: the local stand-ins
// of the identity provider and the analysis service. Its standard input stays
// open while this object lives, so the program ends when it closes, even if
// the test dies; its first line of output says that it is ready.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace pelmora::testing {

class NodeProgram {
public:
    // Runs `node script arguments…` and waits for its first line of output.
    NodeProgram(const std::string& script, const std::vector<std::string>& arguments);
    ~NodeProgram();
    NodeProgram(const NodeProgram&) = delete;
    NodeProgram& operator=(const NodeProgram&) = delete;

    // The program's first line without its line break; empty when node could
    // not be started or the program ended before it wrote one.
    const std::string& ready_line() const { return ready_line_; }

private:
    pid_t pid_ = -1;
    int stdin_of_child_ = -1;
    std::string ready_line_;
};

}  // namespace pelmora::testing
