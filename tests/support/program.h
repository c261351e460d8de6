#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Programs that the tests start, watch and always end.
namespace test_support {

using std::chrono::milliseconds;

// How a process ended: its exit status, or the signal that ended it.
struct Ending {
    bool exited = false;
    int status = 0;  // exit status, or signal number when not exited
    bool operator==(const Ending&) const = default;
};

std::string Describe(const Ending& ending);

// The environment of this process with each "NAME=value" of `set` put in (replacing NAME) and
// each NAME of `unset` taken out.
std::vector<std::string> Environment(const std::vector<std::string>& set,
                                     const std::vector<std::string>& unset = {});

// A started program. Destroying it kills it (SIGKILL) if it still runs, and reaps it.
class ChildProcess {
public:
    struct Setup {
        std::vector<std::string> argv;        // argv[0] is looked up in PATH
        std::vector<std::string> environment;
        std::string stdoutFile;               // empty: /dev/null
        std::string stderrFile;               // empty: /dev/null
        int passFd = -1;                      // given to the program as fd 3
    };

    explicit ChildProcess(const Setup& setup);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // How it ended, once it has; nothing if it still runs after `timeout`.
    std::optional<Ending> WaitFor(milliseconds timeout);
    // Sends `signal`, then waits up to `timeout`; SIGKILL after that.
    Ending Stop(int signal, milliseconds timeout);

private:
    pid_t pid_ = -1;
    std::optional<Ending> ending_;
};

struct CommandResult {
    std::optional<Ending> ending;  // nothing: killed after the timeout
    std::string out;
    bool Succeeded() const { return ending == Ending{true, 0}; }
};

// Runs a command to its end (killed after `timeout`), with its standard output.
CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment, milliseconds timeout);

}  // namespace test_support
