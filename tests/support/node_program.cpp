/*
 * Starts `node` with pipes as its standard input and output, blocks until it prints one line, and
 * stops it on destruction. The constructor leaves the pid and the write end of the input pipe for
 * the destructor.
 */
#include "support/node_program.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace pelmora::testing {

NodeProgram::NodeProgram(const std::string& script, const std::vector<std::string>& arguments) {
    int to_child[2];
    int from_child[2];
    if (pipe(to_child) != 0) return;
    if (pipe(from_child) != 0) {
        close(to_child[0]);
        close(to_child[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
    // If the child kept this write end of its own input, it would never see end of file there.
    posix_spawn_file_actions_addclose(&actions, to_child[1]);
    posix_spawn_file_actions_addclose(&actions, from_child[0]);
    std::vector<char*> argv{const_cast<char*>("node"), const_cast<char*>(script.c_str())};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int spawned = posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the output's write end still open here, the read below could not end when node exits
    // without printing.
    close(to_child[0]);
    close(from_child[1]);
    stdin_of_child_ = to_child[1];
    if (spawned != 0) {
        // Keeps the destructor from signalling or waiting for a process that never started.
        pid_ = -1;
        close(from_child[0]);
        return;
    }
    FILE* output = fdopen(from_child[0], "r");
    char line[512] = "";
    if (std::fgets(line, sizeof line, output) != nullptr) ready_line_ = line;
    std::fclose(output);
    if (!ready_line_.empty() && ready_line_.back() == '\n') ready_line_.pop_back();
}

NodeProgram::~NodeProgram() {
    if (stdin_of_child_ >= 0) close(stdin_of_child_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace pelmora::testing
