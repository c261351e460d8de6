#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/scene.h"
#include "tests/support/png.h"
#include "tests/support/program.h"
#include "tests/support/text.h"
#include "tests/support/x_server.h"

// The real program in a real window under Xvfb, driven and watched from outside as a user and a
// window system would: xdotool, xwininfo, ImageMagick's import and a close request of our own.
namespace e2e {
namespace {

namespace fs = std::filesystem;
using test_support::ChildProcess;
using test_support::CommandResult;
using test_support::Describe;
using test_support::Ending;
using test_support::Environment;
using test_support::milliseconds;
using test_support::ReadText;
using test_support::RunCommand;
using test_support::XServer;
using Clock = std::chrono::steady_clock;

constexpr milliseconds kToolTimeout(10'000);
constexpr milliseconds kWindowTimeout(20'000);
constexpr milliseconds kPictureTimeout(10'000);

std::string TestName() {
    return testing::UnitTest::GetInstance()->current_test_info()->name();
}

// The number after "NAME: " in xwininfo's report, e.g. "  Width: 595".
std::optional<int> XwininfoField(const std::string& report, const std::string& name) {
    const std::string label = "  " + name + ": ";
    const std::size_t at = report.find(label);
    if (at == std::string::npos) return std::nullopt;
    int value = 0;
    const char* start = report.data() + at + label.size();
    if (std::from_chars(start, report.data() + report.size(), value).ec != std::errc{})
        return std::nullopt;
    return value;
}

class RealWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Running()) << server.Problem();
        ASSERT_TRUE(scene.Valid()) << "the game's pictures are not beside " << ASTEROIDS_EXE;
        fs::create_directories(ARTIFACT_DIR);
        // Leak checks, in a sanitizer build, skip the system libraries' own leaks.
        const std::string leakChecks =
            "LSAN_OPTIONS=print_suppressions=0:suppressions=" LSAN_SUPPRESSIONS;
        environment = Environment(
            {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", leakChecks},
            {"WAYLAND_DISPLAY", "XAUTHORITY"});
        game = std::make_unique<ChildProcess>(ChildProcess::Setup{
            {ASTEROIDS_EXE, "--fps", "60"}, environment, Artifact("out.txt"),
            Artifact("err.txt"), -1});
        ASSERT_TRUE(game->Started());
        window = WaitForWindow();
        ASSERT_FALSE(window.empty()) << "no window \"Form1\"; the game said: "
                                     << ReadText(Artifact("err.txt"));
    }

    std::string Artifact(const std::string& what) const {
        return std::string(ARTIFACT_DIR) + "/" + TestName() + "_" + what;
    }

    CommandResult Tool(const std::vector<std::string>& argv) const {
        return RunCommand(argv, environment, kToolTimeout);
    }

    bool GameRuns() { return !game->WaitFor(milliseconds(0)); }

    std::string WaitForWindow() {
        const Clock::time_point deadline = Clock::now() + kWindowTimeout;
        while (Clock::now() < deadline && GameRuns()) {
            const CommandResult found =
                Tool({"xdotool", "search", "--onlyvisible", "--name", "^Form1$"});
            std::istringstream ids(found.out);
            std::string id;
            if (found.Succeeded() && ids >> id) return id;
            std::this_thread::sleep_for(milliseconds(50));
        }
        return {};
    }

    // Screenshots of the window, kept as `name`.png, until one shows what `wanted` looks for.
    std::optional<Screenshot> ShootUntil(const std::string& name,
                                         const std::function<bool(const Screenshot&)>& wanted) {
        const std::string file = Artifact(name + ".png");
        const Clock::time_point deadline = Clock::now() + kPictureTimeout;
        while (Clock::now() < deadline && GameRuns()) {
            if (Tool({"import", "-window", window, "png:" + file}).Succeeded()) {
                std::optional<Screenshot> shot = test_support::ReadPng(file);
                if (shot && wanted(*shot)) return shot;
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
        return std::nullopt;
    }

    bool ShipAtHomeWith(const Screenshot& shot, std::int32_t cell) const {
        return scene.ShowsShipCell(shot, cell, scene.ShipHome());
    }

    XServer server{1024, 768};
    Scene scene{fs::path(ASTEROIDS_EXE).parent_path().string()};
    std::vector<std::string> environment;
    std::unique_ptr<ChildProcess> game;  // ended before the server
    std::string window;
};

TEST_F(RealWindowTest, TheWindowForm1HasAClientAreaOf595x396) {
    const CommandResult info = Tool({"xwininfo", "-id", window});
    ASSERT_TRUE(info.Succeeded()) << info.out;
    EXPECT_EQ(XwininfoField(info.out, "Width"), Scene::kStageWidth) << info.out;
    EXPECT_EQ(XwininfoField(info.out, "Height"), Scene::kStageHeight) << info.out;
    EXPECT_NE(info.out.find("Map State: IsViewable"), std::string::npos) << info.out;
}

TEST_F(RealWindowTest, ScreenshotsShowTheTiledBackgroundTheCentredShipAndMovingAsteroids) {
    const std::optional<Screenshot> first =
        ShootUntil("first", [&](const Screenshot& s) { return ShipAtHomeWith(s, 1); });
    ASSERT_TRUE(first) << "the ship's cell 1 never showed in the middle";
    EXPECT_GE(scene.BackgroundShare(*first), 0.7) << "the tiled background covers the window";
    EXPECT_GE(scene.PixelsOverBackground(*first), 2000) << "asteroids lie on the background";

    const std::optional<Screenshot> second = ShootUntil("second", [&](const Screenshot& s) {
        return ShipAtHomeWith(s, 1) && scene.ChangesAwayFromShip(*first, s) >= 500;
    });
    ASSERT_TRUE(second) << "nothing moved away from the ship";
    EXPECT_GE(scene.BackgroundShare(*second), 0.7);
    EXPECT_GE(scene.PixelsOverBackground(*second), 2000);
}

TEST_F(RealWindowTest, LeftTurnsTheShipToTheNextCellAndSpaceMovesIt) {
    ASSERT_TRUE(ShootUntil("start", [&](const Screenshot& s) { return ShipAtHomeWith(s, 1); }));
    // Without a window manager nothing gives the window the focus; xdotool then types into it.
    ASSERT_TRUE(Tool({"xdotool", "windowfocus", "--sync", window}).Succeeded());

    ASSERT_TRUE(Tool({"xdotool", "key", "Left"}).Succeeded());
    const std::optional<Screenshot> turned = ShootUntil("left", [&](const Screenshot& s) {
        return !ShipAtHomeWith(s, 1) && scene.ShipCellAt(s, scene.ShipHome());
    });
    ASSERT_TRUE(turned) << "the ship never showed another cell";
    EXPECT_EQ(scene.ShipCellAt(*turned, scene.ShipHome()), 2);

    ASSERT_TRUE(Tool({"xdotool", "key", "space"}).Succeeded());
    const std::optional<Screenshot> jumped =
        ShootUntil("space", [&](const Screenshot& s) { return !ShipAtHomeWith(s, 2); });
    ASSERT_TRUE(jumped) << "the ship never left the middle";
    const std::optional<Place> place = scene.FindShip(*jumped, 2);
    ASSERT_TRUE(place) << "the ship, cell 2, is nowhere in the window";
    EXPECT_NE(*place, scene.ShipHome());
}

TEST_F(RealWindowTest, AWindowSystemCloseRequestEndsTheGameWithStatus0Within2Seconds) {
    ASSERT_TRUE(ShootUntil("running", [&](const Screenshot& s) { return ShipAtHomeWith(s, 1); }));
    const CommandResult close = Tool({CLOSE_WINDOW_EXE, window});
    ASSERT_TRUE(close.Succeeded()) << "the close request was not sent";
    const std::optional<Ending> ending = game->WaitFor(milliseconds(2000));
    ASSERT_TRUE(ending) << "still running 2 s after the close request";
    EXPECT_EQ(*ending, (Ending{true, 0})) << Describe(*ending);
    EXPECT_EQ(ReadText(Artifact("err.txt")), "");
}

}  // namespace
}  // namespace e2e
