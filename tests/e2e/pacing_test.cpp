#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/game_window.h"
#include "tests/support/sanitizers.h"
#include "tests/support/text.h"

// Frames paced to a clock, and the time between them spent waiting for the window's events.
namespace e2e {
namespace {

using test_support::CommandResult;
using test_support::Describe;
using test_support::Ending;

class PacedWindowTest : public GameWindowTest {
protected:
    PacedWindowTest() : GameWindowTest(1920, 1080) {}
};

// The processor time that process `pid` has used, user and system, in seconds.
std::optional<double> ProcessorSeconds(pid_t pid) {
    std::istringstream stat(test_support::ReadText("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    // Fields 14 and 15 are utime and stime; the name in field 2 holds no space here.
    for (int i = 1; i < 14 && stat >> field; ++i) {
    }
    long long user = 0;
    long long system = 0;
    if (!(stat >> user >> system)) return std::nullopt;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The share of one core the game uses over `span` of wall time.
std::optional<double> ShareOfACore(pid_t pid, milliseconds span) {
    const std::optional<double> before = ProcessorSeconds(pid);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(span);
    const std::optional<double> after = ProcessorSeconds(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (!before || !after) return std::nullopt;
    return (*after - *before) / wall;
}

#if defined(SPRITE_ADDRESS_SANITIZER)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct EndCase {
    std::string name;
    int signal;  // 0: the window system's close request
};

class PromptEndTest : public PacedWindowTest, public testing::WithParamInterface<EndCase> {};

// One frame every 100 seconds: the program waits for events, not for the next frame.
TEST_P(PromptEndTest, AtOneFrameIn100SecondsTheGameEndsWithStatus0Within100ms) {
    SkipLeakScanAtExit();
    Launch({"--scale", "1", "--fps", "0.01"});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ShootUntil("running", [&](const Screenshot& s) { return ShowsTheGame(s, 1); }));
    if (GetParam().signal == 0)
        ASSERT_TRUE(Tool({CLOSE_WINDOW_EXE, window}).Succeeded()) << "the close request was not sent";
    else
        ASSERT_EQ(kill(game->Pid(), GetParam().signal), 0);
    const std::optional<Ending> ending = game->WaitFor(milliseconds(100));
    ASSERT_TRUE(ending) << "still running 100 ms after the request";
    EXPECT_EQ(*ending, (Ending{true, 0})) << Describe(*ending);
}

INSTANTIATE_TEST_SUITE_P(Requests, PromptEndTest,
                         testing::Values(EndCase{"CloseRequest", 0}, EndCase{"Sigint", SIGINT},
                                         EndCase{"Sigterm", SIGTERM}),
                         [](const testing::TestParamInfo<EndCase>& info) {
                             return info.param.name;
                         });

TEST_F(PacedWindowTest, At60FramesPerSecond300FramesReport60Within2Percent) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers' checks cost several times the frame itself";
    const CommandResult run =
        test_support::RunCommand({ASTEROIDS_EXE, "--fps", "60", "--frames", "300", "--stats"},
                                 environment, milliseconds(30'000));
    ASSERT_TRUE(run.Succeeded()) << run.out;
    const std::string label = "frames per second: ";
    const std::size_t at = run.out.find(label);
    ASSERT_NE(at, std::string::npos) << run.out;
    EXPECT_NEAR(std::stod(run.out.substr(at + label.size())), 60.0, 1.2) << run.out;
}

// A busy wait takes a whole core. A paced frame of the game itself, its caches cold after the
// wait, takes 3 to 5 % of one at 60 frames per second on a busy shared machine, and the window
// about 2 % more; the bound leaves room for that.
constexpr double kPacedShareOfACore = 0.10;

TEST_F(PacedWindowTest, At60FramesPerSecondTheGameWaitsWithoutSpinningShownOrHidden) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers' checks cost several times the frame itself";
    Launch({"--scale", "1", "--fps", "60"});
    ASSERT_FALSE(HasFatalFailure());
    const auto showsTheGame = [&](const Screenshot& s) { return ShowsTheGame(s, 1); };
    ASSERT_TRUE(ShootUntil("running", showsTheGame));
    const std::optional<double> shown = ShareOfACore(game->Pid(), milliseconds(5000));
    ASSERT_TRUE(shown);
    RecordProperty("share_of_a_core_shown", std::to_string(*shown));
    EXPECT_LT(*shown, kPacedShareOfACore);

    // Hidden, the game keeps its pace, and it comes back showing the whole current picture.
    ASSERT_TRUE(Tool({"xdotool", "windowunmap", "--sync", window}).Succeeded());
    const std::optional<double> hidden = ShareOfACore(game->Pid(), milliseconds(2000));
    ASSERT_TRUE(hidden);
    RecordProperty("share_of_a_core_hidden", std::to_string(*hidden));
    EXPECT_LT(*hidden, kPacedShareOfACore);
    ASSERT_TRUE(Tool({"xdotool", "windowmap", "--sync", window}).Succeeded());
    EXPECT_TRUE(ShootUntil("shown_again", showsTheGame))
        << "the window came back without the game's picture";
}

}  // namespace
}  // namespace e2e
