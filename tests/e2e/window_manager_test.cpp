#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/assets.h"
#include "platform/gdi/pixel_buffer.h"
#include "tests/e2e/game_window.h"
#include "tests/support/text.h"

// The window as a desktop user has it, under a window manager on a 1280 x 1024 screen:
// fullscreen and back, Escape, and its icon.
namespace e2e {
namespace {

using test_support::Describe;
using test_support::Ending;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// Fullscreen, the largest whole scale that fits is 2, centred.
constexpr int kFullScale = 2;
constexpr int kFullX = (kScreenWidth - Scene::kStageWidth * kFullScale) / 2;
constexpr int kFullY = (kScreenHeight - Scene::kStageHeight * kFullScale) / 2;

class ManagedWindowTest : public GameWindowTest {
protected:
    ManagedWindowTest() : GameWindowTest(kScreenWidth, kScreenHeight) {}

    void SetUp() override {
        GameWindowTest::SetUp();
        if (!HasFatalFailure()) StartWindowManager();
    }

    // Gives the window the keyboard and presses `keys`, named as xdotool names them.
    void Press(const std::string& keys) {
        ASSERT_TRUE(Tool({"xdotool", "windowactivate", "--sync", window}).Succeeded());
        ASSERT_TRUE(Tool({"xdotool", "key", keys}).Succeeded());
    }

    // The window's icon as the window manager reads it: width, height, then each pixel row by
    // row as 0xAARRGGBB; empty while it has none.
    std::vector<std::uint64_t> IconProperty() const {
        const test_support::CommandResult read =
            Tool({"xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"});
        const std::size_t equals = read.out.find('=');
        if (!read.Succeeded() || equals == std::string::npos) return {};
        std::istringstream numbers(read.out.substr(equals + 1));
        std::vector<std::uint64_t> icon;
        std::uint64_t value = 0;
        char comma = 0;
        while (numbers >> value) {
            icon.push_back(value);
            numbers >> comma;
        }
        return icon;
    }

    // Waits for the window to fill the screen and show the picture at scale 2, centred on black.
    void ExpectFullscreen(const std::string& name) {
        const Geometry screen{0, 0, kScreenWidth, kScreenHeight};
        EXPECT_TRUE(WaitUntil([&] { return WindowGeometry() == screen; }))
            << name << ": the window never filled the screen";
        EXPECT_TRUE(ShootUntil(name, [&](const Screenshot& s) {
            return s.width == kScreenWidth && s.height == kScreenHeight &&
                   ShowsTheGame(Stage(s, kFullX, kFullY, kFullScale), 1) &&
                   BlackAroundStage(s, kFullX, kFullY, kFullScale);
        })) << name << ": the picture never showed at scale 2, centred on black";
    }

    // Waits for the window at scale 1 showing the game; at `place` when one is given. Returns
    // where it is.
    std::optional<Geometry> ExpectWindowed(const std::string& name,
                                           std::optional<Geometry> place = std::nullopt) {
        std::optional<Geometry> now;
        const bool windowed = WaitUntil([&] {
            now = WindowGeometry();
            return now && now->width == Scene::kStageWidth && now->height == Scene::kStageHeight &&
                   (!place || *now == *place);
        });
        EXPECT_TRUE(windowed) << name << ": the window is not back at its size and place";
        EXPECT_TRUE(ShootUntil(name, [&](const Screenshot& s) { return ShowsTheGame(s, 1); }))
            << name << ": the window never showed the game at scale 1";
        return now;
    }
};

struct ToggleCase {
    std::string name;
    bool startsFullscreen;
    std::string keys;  // as xdotool names them
};

class FullscreenTest : public ManagedWindowTest, public testing::WithParamInterface<ToggleCase> {};

TEST_P(FullscreenTest, TheKeysTakeTheWindowToFullscreenAndBackToItsSizeAndPlace) {
    std::vector<std::string> options{"--scale", "1", "--fps", "60"};
    if (GetParam().startsFullscreen) options.push_back("--fullscreen");
    Launch(options);
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam().startsFullscreen) {
        ExpectFullscreen("started");
        Press(GetParam().keys);
        ExpectWindowed("windowed");
        Press(GetParam().keys);
        ExpectFullscreen("fullscreen_again");
    } else {
        const std::optional<Geometry> place = ExpectWindowed("started");
        ASSERT_TRUE(place);
        Press(GetParam().keys);
        ExpectFullscreen("fullscreen");
        Press(GetParam().keys);
        ExpectWindowed("windowed_again", place);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, FullscreenTest,
                         testing::Values(ToggleCase{"F11", false, "F11"},
                                         ToggleCase{"AltEnter", false, "alt+Return"},
                                         ToggleCase{"StartedFullscreenF11", true, "F11"}),
                         [](const testing::TestParamInfo<ToggleCase>& info) {
                             return info.param.name;
                         });

TEST_F(ManagedWindowTest, TheIconIsTheShipsFirstCellWithItsTransparentColourLeftOut) {
    Launch({"--scale", "1", "--fps", "60"});
    ASSERT_FALSE(HasFatalFailure());
    const platform::bmp::Image cell = scene.ShipCell(1);
    std::vector<std::uint64_t> expected{static_cast<std::uint64_t>(cell.width),
                                        static_cast<std::uint64_t>(cell.height)};
    for (const std::uint32_t pixel : cell.pixels)
        expected.push_back(pixel == platform::ToStored(game::kTransparentColour) ? 0
                                                                                 : 0xFF000000 | pixel);
    std::vector<std::uint64_t> icon;
    EXPECT_TRUE(WaitUntil([&] {
        icon = IconProperty();
        return !icon.empty();
    })) << "the window has no icon";
    EXPECT_EQ(icon, expected);
}

// At scale 3 the window is larger than the screen: its top left corner, title bar and all,
// stays on it.
TEST_F(ManagedWindowTest, AWindowLargerThanTheScreenKeepsItsTitleBarOnIt) {
    Launch({"--scale", "3", "--fps", "60"});
    ASSERT_FALSE(HasFatalFailure());
    std::optional<Geometry> now;
    const bool onScreen = WaitUntil([&] {
        now = WindowGeometry();
        return now && now->width == Scene::kStageWidth * 3 && now->x >= 0 && now->y > 0;
    });
    ASSERT_TRUE(now) << "the window has no place";
    EXPECT_TRUE(onScreen) << "the window is at " << *now;
}

struct PacingCase {
    std::string name;
    std::vector<std::string> options;
};

class EscapeTest : public ManagedWindowTest, public testing::WithParamInterface<PacingCase> {};

TEST_P(EscapeTest, EscapeEndsTheGameThroughItsCloseWithStatus0Within100ms) {
    SkipLeakScanAtExit();
    Launch(GetParam().options);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ShootUntil("running", [&](const Screenshot& s) { return ShowsTheGame(s, 1); }));
    Press("Escape");
    const std::optional<Ending> ending = game->WaitFor(milliseconds(100));
    ASSERT_TRUE(ending) << "still running 100 ms after Escape";
    EXPECT_EQ(*ending, (Ending{true, 0})) << Describe(*ending);
    EXPECT_EQ(test_support::ReadText(Artifact("err.txt")), "");
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, EscapeTest,
    testing::Values(PacingCase{"OneFrameIn100Seconds", {"--scale", "1", "--fps", "0.01"}},
                    PacingCase{"TheDisplaysRate", {"--scale", "1"}}),
    [](const testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
