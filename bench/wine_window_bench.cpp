// The Windows program under Wine beside the native program, each in a window on the same Xvfb
// screen under openbox: the frames per second each draws flat out (--fps 0), and the share of a
// core each takes paced at 60 frames per second (Wine's server beside the program's own).
// Built when CMake is given WINDOWS_ASTEROIDS.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/window_manager.h"
#include "tests/support/pixels.h"
#include "tests/support/program.h"
#include "tests/support/text.h"
#include "tests/support/x_server.h"

namespace {

using test_support::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr const char* kFlatOutFrames = "20000";
// Also the limit for wineboot and wineserver -k. A flat-out run must get through its 20000 frames
// within these 120 seconds, so one slower than about 167 frames per second counts as failed.
constexpr milliseconds kRunTimeout(120'000);
constexpr milliseconds kSettle(3'000);
constexpr milliseconds kSpan(5'000);

// One screen, one window manager and one Wine prefix for every run.
struct Desk {
    // Members are built in this order: the window manager and both environments need the server's
    // display name, and the wine environment needs the prefix path.
    test_support::XServer server{1920, 1080};
    e2e::WindowManager windowManager{server.Display()};
    test_support::TempDir prefix;
    std::vector<std::string> native = test_support::Environment(
        {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11"}, {"WAYLAND_DISPLAY"});
    std::vector<std::string> wine = test_support::Environment(
        {"DISPLAY=" + server.Display(), "WINEPREFIX=" + prefix.path().string(), "WINEDEBUG=-all"},
        {"WAYLAND_DISPLAY"});
    bool ready = false;

    // Fills the prefix with wineboot before any run uses it, so that this start-up work stays out
    // of the measurements. Nothing is thrown on failure: `ready` stays false, and each benchmark
    // tests it before starting a program.
    Desk() {
        test_support::ChildProcess boot({{"wineboot", "-i"}, wine, "", "", -1});
        ready = server.Running() && windowManager.Problem().empty() &&
                boot.WaitFor(kRunTimeout) == test_support::Ending{true, 0};
    }
    // The body runs before the members are destroyed, so Wine's server is told to end while its
    // prefix and the X server still exist.
    ~Desk() {
        test_support::ChildProcess end({{"wineserver", "-k"}, wine, "", "", -1});
        end.WaitFor(kRunTimeout);
    }
};

Desk& TheDesk() {
    // Built at the first call and shared by both benchmarks, so wineboot runs once. It lives until
    // the process exits, which keeps the environment references in Program valid.
    static Desk desk;
    return desk;
}

struct Program {
    std::vector<std::string> argv;
    const std::vector<std::string>& environment;
    bool underWine = false;
};

Program Native() { return {{ASTEROIDS_EXE}, TheDesk().native}; }
Program UnderWine() { return {{WINE64_EXE, WINDOWS_ASTEROIDS}, TheDesk().wine, true}; }

std::unique_ptr<test_support::ChildProcess> Start(const Program& program,
                                                  const std::vector<std::string>& options,
                                                  const std::string& out) {
    // A copy, so the options are added for this run alone and `program` can be started again.
    std::vector<std::string> argv = program.argv;
    argv.insert(argv.end(), options.begin(), options.end());
    return std::make_unique<test_support::ChildProcess>(
        test_support::ChildProcess::Setup{argv, program.environment, out, "", -1});
}

// The frames per second that --stats reports for a run flat out.
std::optional<double> FlatOut(const Program& program) {
    // Declared before `run`, so the directory outlives the process object that writes its output
    // there.
    const test_support::TempDir dir;
    const std::string out = (dir.path() / "stats.txt").string();
    auto run =
        Start(program, {"--scale", "1", "--fps", "0", "--frames", kFlatOutFrames, "--stats"}, out);
    // The output is read only after the program has ended with status 0. A timeout, another ending
    // or a missing label gives an empty result, never a rate of 0.
    if (run->WaitFor(kRunTimeout) != test_support::Ending{true, 0}) return std::nullopt;
    const std::string stats = test_support::ReadText(out);
    const std::string label = "frames per second: ";
    const std::size_t at = stats.find(label);
    if (at == std::string::npos) return std::nullopt;
    return std::stod(stats.substr(at + label.size()));
}

// The processor time process `pid` has used, user and system, in seconds.
std::optional<double> ProcessorSeconds(pid_t pid) {
    std::istringstream stat(test_support::ReadText("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    // Skips the first 13 fields of the stat line, so that the next two read are user time (14) and
    // system time (15). If the text ends early, the stream fails and the result is empty.
    for (int i = 1; i < 14 && stat >> field; ++i) {
    }
    long long user = 0;
    long long system = 0;
    if (!(stat >> user >> system)) return std::nullopt;
    // Both times are in clock ticks: at 100 ticks per second, 250 user and 50 system make 3.0
    // seconds.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The Wine server of the desk's prefix, found by the prefix in its environment.
std::optional<pid_t> WineServer() {
    const std::string prefix = "WINEPREFIX=" + TheDesk().prefix.path().string();
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Only the all-digit names in /proc are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string comm = test_support::ReadText(entry.path() / "comm");
        if (!comm.starts_with("wineserver")) continue;
        std::string environ = test_support::ReadText(entry.path() / "environ");
        // Entries in environ end in a NUL. With line ends in their place, and one added at the
        // end, the search matches the path to its last character: a prefix ending in /ab is not
        // taken for one ending in /a.
        std::replace(environ.begin(), environ.end(), '\0', '\n');
        if ((environ + "\n").find(prefix + "\n") != std::string::npos) return std::stoi(name);
    }
    return std::nullopt;
}

struct Shares {
    double program = 0.0;
    double server = 0.0;
};

// The shares of a core the program and Wine's server take over kSpan, paced at 60 frames per
// second, once the window has settled.
std::optional<Shares> Paced(const Program& program) {
    // No --frames here: the program runs on until it is stopped below.
    auto run = Start(program, {"--scale", "1", "--fps", "60"}, "");
    std::this_thread::sleep_for(kSettle);
    // Looked up after the settling time, when the Windows program has had time to bring its server
    // up.
    const std::optional<pid_t> server = program.underWine ? WineServer() : std::nullopt;
    // A native run has no server and reads 0.0 rather than an empty value, so it passes the check
    // below with a server share of 0.
    const auto serverSeconds = [&] { return server ? ProcessorSeconds(*server) : 0.0; };
    const std::optional<double> before = ProcessorSeconds(run->Pid());
    const std::optional<double> serverBefore = serverSeconds();
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(kSpan);
    const std::optional<double> after = ProcessorSeconds(run->Pid());
    const std::optional<double> serverAfter = serverSeconds();
    // The measured time, not kSpan, is the divisor, since the sleep can overrun. 1.5 processor
    // seconds over 5.0 seconds make a share of 0.30; several busy threads can push it above 1.
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    // Stopped before the readings are checked, so the run is ended on the failing path too.
    run->Stop(SIGTERM, milliseconds(5'000));
    if (!before || !after || !serverBefore || !serverAfter) return std::nullopt;
    return Shares{(*after - *before) / wall, (*serverAfter - *serverBefore) / wall};
}

// The two programs run one after the other, so neither takes processor time from the other. The
// results are the counters, not the benchmark's own time: 900 under Wine against 1200 native gives
// wine_to_native 0.75, and below 1 means Wine is slower.
void BM_FlatOutFramesPerSecond(benchmark::State& state) {
    if (!TheDesk().ready) return state.SkipWithError("no Xvfb, openbox or Wine prefix");
    for (auto _ : state) {
        const std::optional<double> native = FlatOut(Native());
        const std::optional<double> wine = FlatOut(UnderWine());
        if (!native || !wine) return state.SkipWithError("a run reported no frames per second");
        state.counters["native_fps"] = *native;
        state.counters["wine_fps"] = *wine;
        state.counters["wine_to_native"] = *wine / *native;
    }
}
// One iteration is already two whole runs. Real time is used because the work happens in child
// processes, whose processor time is not this process's own.
BENCHMARK(BM_FlatOutFramesPerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Here a wine_to_native above 1 means Wine costs more, the reverse of the flat-out ratio. The
// server's share counts towards Wine: 0.12 and 0.03 against 0.10 native give 1.5.
void BM_PacedShareOfACore(benchmark::State& state) {
    if (!TheDesk().ready) return state.SkipWithError("no Xvfb, openbox or Wine prefix");
    for (auto _ : state) {
        const std::optional<Shares> native = Paced(Native());
        const std::optional<Shares> wine = Paced(UnderWine());
        if (!native) return state.SkipWithError("the native run's processor time is unknown");
        if (!wine) return state.SkipWithError("the Wine run's processor time is unknown");
        state.counters["native_share"] = native->program;
        state.counters["wine_share"] = wine->program;
        state.counters["wineserver_share"] = wine->server;
        state.counters["wine_to_native"] = (wine->program + wine->server) / native->program;
    }
}
BENCHMARK(BM_PacedShareOfACore)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
