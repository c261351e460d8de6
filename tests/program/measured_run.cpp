#include "tests/program/measured_run.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace game_test {

namespace {

// Under root, permissions bind only once the child has become an ordinary user (nobody's ids).
bool BecomeOrdinaryUser() {
    constexpr gid_t kNobody = 65534;
    return geteuid() != 0 ||
           (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0);
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// A run that has not ended by then has hung: it is killed.
constexpr std::chrono::seconds kLongestRun{60};

// Waits for the child to end, killing it once it has run kLongestRun; false when it was killed.
bool Reap(pid_t child, int& raw, struct rusage& usage) {
    const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t ended = wait4(child, &raw, WNOHANG, &usage);
        if (ended != 0) return ended == child;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(child, SIGKILL);
    wait4(child, &raw, 0, &usage);
    return false;
}

}  // namespace

MeasuredRun RunMeasured(const ProgramFolder& folder, const std::vector<std::string>& args,
                        const RunSettings& settings) {
    const std::filesystem::path errPath = folder.path() / "err.txt";
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.path().c_str()) != 0) _exit(127);
        const int null = open("/dev/null", O_RDWR);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (settings.display.empty()) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", settings.display.c_str(), 1);
            // Leak checks, in a sanitizer build, skip the system libraries' own leaks.
            setenv("LSAN_OPTIONS", "print_suppressions=0:suppressions=" LSAN_SUPPRESSIONS, 1);
        }
        unsetenv("WAYLAND_DISPLAY");
        if (settings.ordinaryUser && !BecomeOrdinaryUser()) _exit(126);
        std::vector<char*> argv{const_cast<char*>("./asteroids")};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    MeasuredRun run;
    int raw = 0;
    struct rusage usage {};
    if (child > 0 && Reap(child, raw, usage) && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    run.processorSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.peakKilobytes = usage.ru_maxrss;
    run.err = test_support::ReadText(errPath);
    return run;
}

}  // namespace game_test
