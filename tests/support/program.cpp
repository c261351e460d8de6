/*
 * Starts programs with controlled descriptors and environment, and waits for them against a
 * deadline. Spawn does the launching for both ChildProcess, which sends output to files and keeps
 * the pid for later calls, and RunCommand, which collects standard output through a pipe. Waiting
 * polls waitpid without blocking, so that a timeout can be honoured. Once a child is reaped its
 * pid may be reused, so ChildProcess stores the ending and stops using the pid.
 */
#include "tests/support/program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

extern char** environ;

namespace test_support {

namespace {

using Clock = std::chrono::steady_clock;

// The pointers lead into the strings' own buffers, so `strings` must outlive them unchanged. The
// closing null marks the end of the array for the spawn call.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string NameOf(const std::string& assignment) {
    return assignment.substr(0, assignment.find('='));
}

void OpenAs(posix_spawn_file_actions_t& actions, int fd, const std::string& file, int flags) {
    posix_spawn_file_actions_addopen(&actions, fd, file.empty() ? "/dev/null" : file.c_str(),
                                     flags, 0644);
}

pid_t Spawn(const ChildProcess::Setup& setup, int stdoutFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    OpenAs(actions, 0, "", O_RDONLY);
    // The copy on fd 1 does not inherit close-on-exec, so it survives into the program although
    // the pipe's own descriptors do not.
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    else
        OpenAs(actions, 1, setup.stdoutFile, O_WRONLY | O_CREAT | O_TRUNC);
    OpenAs(actions, 2, setup.stderrFile, O_WRONLY | O_CREAT | O_TRUNC);
    // Has to come before the closing of fds from 4 up, which would otherwise close passFd before
    // it is copied.
    if (setup.passFd >= 0) posix_spawn_file_actions_adddup2(&actions, setup.passFd, 3);
    // Nothing else: a program that outlives a test must not hold the test runner's pipes open.
    posix_spawn_file_actions_addclosefrom_np(&actions, 4);
    std::vector<std::string> argv = setup.argv;
    std::vector<std::string> environment = setup.environment;
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, Pointers(argv).data(),
                     Pointers(environment).data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Without WUNTRACED, waitpid reports only exits and deaths by signal, so two cases are enough.
Ending FromWaitStatus(int raw) {
    if (WIFEXITED(raw)) return {true, WEXITSTATUS(raw)};
    return {false, WTERMSIG(raw)};
}

}  // namespace

std::string Describe(const Ending& ending) {
    return ending.exited ? "exit status " + std::to_string(ending.status)
                         : "signal " + std::to_string(ending.status);
}

std::vector<std::string> Environment(const std::vector<std::string>& set,
                                     const std::vector<std::string>& unset) {
    // Names being set are dropped from the inherited entries too, so no old value remains beside
    // the new one: setting "A=1" and unsetting "B" drops both, then appends "A=1".
    std::vector<std::string> names = unset;
    for (const std::string& assignment : set) names.push_back(NameOf(assignment));
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string assignment = *entry;
        if (std::find(names.begin(), names.end(), NameOf(assignment)) == names.end())
            environment.push_back(assignment);
    }
    environment.insert(environment.end(), set.begin(), set.end());
    return environment;
}

ChildProcess::ChildProcess(const Setup& setup) : pid_(Spawn(setup, -1)) {}

ChildProcess::~ChildProcess() {
    if (Started() && !ending_) Stop(SIGKILL, milliseconds(5000));
}

std::optional<Ending> ChildProcess::WaitFor(milliseconds timeout) {
    if (ending_ || !Started()) return ending_;
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        int raw = 0;
        const pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) return ending_ = FromWaitStatus(raw);
        // A waitpid failure is stored as signal 0, so later calls return at once.
        if (done < 0) return ending_ = Ending{false, 0};
        // Tested after waitpid, so even a zero timeout checks the process once.
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(milliseconds(5));
    }
}

Ending ChildProcess::Stop(int signal, milliseconds timeout) {
    if (!Started()) return {};
    if (!ending_) kill(pid_, signal);
    if (const std::optional<Ending> ending = WaitFor(timeout)) return *ending;
    kill(pid_, SIGKILL);
    return *WaitFor(milliseconds(60'000));
}

CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment, milliseconds timeout) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    const Clock::time_point deadline = Clock::now() + timeout;
    ChildProcess::Setup setup{argv, environment, "", "", -1};
    const pid_t pid = Spawn(setup, pipeFds[1]);
    // While this process held a write end, read would never report the end of the output.
    close(pipeFds[1]);
    CommandResult result;
    pollfd readable{pipeFds[0], POLLIN, 0};
    char buffer[4096];
    while (pid > 0 && Clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        // A remainder under a millisecond truncates to 0; raising it to 1 keeps poll from
        // spinning.
        if (poll(&readable, 1, static_cast<int>(std::max<long>(left.count(), 1))) <= 0) continue;
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        result.out.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    if (pid <= 0) return result;
    int raw = 0;
    // A program can close its output before it exits, so the wait goes on under the same deadline.
    for (;;) {
        const pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            result.ending = FromWaitStatus(raw);
            return result;
        }
        if (done < 0) return result;
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(milliseconds(5));
    }
    // The blocking wait reaps the killed process; `ending` stays empty to mark the timeout, and
    // output read so far is kept.
    kill(pid, SIGKILL);
    waitpid(pid, &raw, 0);
    return result;
}

}  // namespace test_support
