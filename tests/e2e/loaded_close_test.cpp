#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/game_window.h"
#include "tests/support/text.h"

// Closing the real window under a window manager, by Escape and as its close box does, while
// every core is busy with other work: each close ends the game with status 0, whatever the window
// system still reports about the window once it is gone.
namespace e2e {
namespace {

using test_support::Describe;
using test_support::Ending;

constexpr int kCloses = 60;
// Far longer than a close takes, busy machine or not: only a game that never ends fails it.
constexpr milliseconds kCloseBound(20'000);

// A thread spinning on every core while it lives.
class CpuHog {
public:
    CpuHog() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            threads_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~CpuHog() {
        stop_ = true;
        for (std::thread& thread : threads_) thread.join();
    }
    CpuHog(const CpuHog&) = delete;
    CpuHog& operator=(const CpuHog&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

class LoadedCloseTest : public GameWindowTest {
protected:
    LoadedCloseTest() : GameWindowTest(1024, 768) {}

    void SetUp() override {
        GameWindowTest::SetUp();
        if (!HasFatalFailure()) StartWindowManager();
    }

    // Asks the window to close: by Escape, or by the window manager's close request.
    void Close(bool byEscape) {
        if (!byEscape) {
            ASSERT_TRUE(Tool({CLOSE_WINDOW_EXE, window}).Succeeded()) << "no close request sent";
            return;
        }
        ASSERT_TRUE(Tool({"xdotool", "windowactivate", "--sync", window}).Succeeded());
        ASSERT_TRUE(Tool({"xdotool", "key", "Escape"}).Succeeded());
    }
};

TEST_F(LoadedCloseTest, SixtyClosesBesideAProcessorHogOnEveryCoreEachEndWithStatus0) {
    SkipLeakScanAtExit();
    const CpuHog hog;
    for (int close = 1; close <= kCloses; ++close) {
        const bool byEscape = close % 2 == 1;
        const std::string how = std::string(byEscape ? "Escape" : "the close request") +
                                ", close " + std::to_string(close);
        Launch({"--scale", "1", "--fps", "60"});
        ASSERT_FALSE(HasFatalFailure()) << how;
        Close(byEscape);
        ASSERT_FALSE(HasFatalFailure()) << how;
        const std::optional<Ending> ending = game->WaitFor(kCloseBound);
        ASSERT_TRUE(ending) << how << ": still running long after";
        EXPECT_EQ(*ending, (Ending{true, 0})) << how << ": " << Describe(*ending);
        EXPECT_EQ(test_support::ReadText(Artifact("err.txt")), "") << how;
    }
}

}  // namespace
}  // namespace e2e
