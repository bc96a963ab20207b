/*
 * Spawns a program with its standard output tied to a pipe, and follows it through stops, signals
 * and exit with waitpid. The methods share the pid, the last wait status and a flag that the child
 * has been reaped; the wait that sees the end sets the flag, so the destructor does not kill or
 * wait for that pid again. Output stays in the pipe until wait() reads it.
 */
#include "support/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace pelmora::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    int pipe_fds[2];
    // Close-on-exec keeps the original pipe ends out of the child; the dup2 copy on standard
    // output does not carry the flag and stays open.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);

    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) variables.emplace_back(*entry);
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> argv, envp;
    // The pointer arrays borrow from the strings, which must stay unchanged until the spawn
    // returns.
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (const auto& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    const int spawned = ::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    output_fd_ = pipe_fds[0];
    if (spawned != 0) throw std::runtime_error("could not start " + arguments[0]);
}

ChildProcess::~ChildProcess() {
    if (!ended_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (output_fd_ >= 0) ::close(output_fd_);
}

bool ChildProcess::wait_until_stopped() {
    // WUNTRACED makes waitpid return on a stop as well as on an end.
    while (::waitpid(pid_, &last_status_, WUNTRACED) < 0) {
        if (errno != EINTR) return false;
    }
    if (WIFSTOPPED(last_status_)) return true;
    ended_ = true;
    return false;
}

void ChildProcess::resume() { ::kill(pid_, SIGCONT); }

void ChildProcess::send_signal(int signal_number) { ::kill(pid_, signal_number); }

ChildProcess::Ending ChildProcess::wait() {
    Ending ending;
    char buffer[4096];
    // Reading to the end comes before reaping: a child that fills the pipe blocks in its write and
    // would never exit.
    while (true) {
        ssize_t read_bytes = ::read(output_fd_, buffer, sizeof buffer);
        if (read_bytes < 0 && errno == EINTR) continue;
        if (read_bytes <= 0) break;
        ending.output.append(buffer, static_cast<size_t>(read_bytes));
    }
    if (!ended_) {
        while (::waitpid(pid_, &last_status_, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
    }
    ending.exited = WIFEXITED(last_status_);
    ending.exit_status = ending.exited ? WEXITSTATUS(last_status_) : -1;
    ending.signal = WIFSIGNALED(last_status_) ? WTERMSIG(last_status_) : 0;
    return ending;
}

}  // namespace pelmora::testing
