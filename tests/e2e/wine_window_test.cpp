/*
 * Checks how the Windows build draws, takes keys, changes size, ends and reports errors when Wine
 * runs it. The fixture puts Wine in front of the program's command line and the Wine settings in
 * the shared environment. A test then launches the program, sends input and polls screenshots or
 * window properties until they match or time runs out. Each input waits for a state seen on the
 * screen, because a key sent too early can be lost. After each test the Wine server is ended, so
 * the next one starts its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/assets.h"
#include "platform/gdi/pixel_buffer.h"
#include "platform/window/picture_layout.h"
#include "tests/e2e/game_window.h"
#include "tests/e2e/wine_prefix.h"
#include "tests/support/text.h"

// The Windows program, asteroids.exe, in a real window under Wine and openbox on a 1920 x 1080
// screen, driven and watched as the native window is.
namespace e2e {
namespace {

using test_support::Describe;
using test_support::Ending;
using test_support::ReadText;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// A tenth of the 100 seconds a frame takes at 0.01 frames per second, so a program that slept
// until its next frame would miss it.
constexpr milliseconds kEndTimeout(10'000);

// Sets NAME=value in `environment`, in place of any value it had.
void Put(std::vector<std::string>& environment, const std::string& name, const std::string& value) {
    // The "=" belongs to the prefix compared: setting WINEDEBUG drops "WINEDEBUG=..." but would
    // keep a variable named WINEDEBUGGER.
    std::erase_if(environment, [&](const std::string& v) { return v.starts_with(name + "="); });
    environment.push_back(name + "=" + value);
}

class WineWindowTest : public GameWindowTest {
protected:
    WineWindowTest() : GameWindowTest(kScreenWidth, kScreenHeight) {
        program = {WINE64_EXE, WINDOWS_ASTEROIDS};
    }

    // An ASSERT in the base's SetUp leaves only that function, hence the check before going on.
    // WINEPREFIX has to be in the environment before the first Wine command, and TearDown passes
    // the same environment to end that prefix's server.
    void SetUp() override {
        GameWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(WinePrefix().empty()) << "no Wine prefix to run the program in";
        Put(environment, "WINEPREFIX", WinePrefix());
        Put(environment, "WINEDEBUG", "-all");
        StartWindowManager();
    }

    void TearDown() override { EndWineServer(environment); }

    // The window's icons, each as IconProperty gives them.
    std::vector<std::vector<std::uint64_t>> Icons() const {
        const std::vector<std::uint64_t> values = IconProperty();
        std::vector<std::vector<std::uint64_t>> icons;
        // Icons lie one after another, each as width, height and then width x height pixels. A 32
        // x 32 icon takes 2 + 1024 values, so the next one starts at index 1026.
        for (std::size_t at = 0; at + 2 <= values.size();) {
            const std::size_t end = at + 2 + values[at] * values[at + 1];
            // An icon whose pixels run past the end of the property is dropped, with whatever
            // follows it.
            if (end > values.size()) break;
            icons.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(at),
                               values.begin() + static_cast<std::ptrdiff_t>(end));
            at = end;
        }
        return icons;
    }

    // The game's frame 1 as the native program draws it headless with these keys held.
    std::optional<Screenshot> NativeFrame1(const std::string& keys) {
        const std::string file = Artifact("native.png");
        if (!Tool({ASTEROIDS_EXE, "--headless", "--frames", "1", "--keys", keys, "--screenshot",
                   file})
                 .Succeeded())
            return std::nullopt;
        return test_support::ReadPng(file);
    }

    // The window at `size`, showing the game where `layout` places it, on black.
    bool ShowsTheGameAt(const Screenshot& s, platform::Size size,
                        const platform::window::PictureLayout& layout) {
        // The layout's rectangle is cut out first and compared at scale 1. The size check makes a
        // shot taken before the window changed size count as a miss, so that polling goes on.
        const platform::Rect& r = layout.shown;
        const std::optional<Screenshot> stage = ShownStage(s, {r.x, r.y, r.w, r.h});
        return s.width == size.width && s.height == size.height && stage && ShowsTheGame(*stage, 1);
    }
};

TEST_F(WineWindowTest, AtScale2Frame1IsTheNativeFrameIn2x2Blocks) {
    const std::string keys = Artifact("keys.txt");
    // The stream is a temporary, closed at the end of this statement, so the keys are on disk
    // before the native program reads them.
    std::ofstream(keys) << "1 LS\n";
    const std::optional<Screenshot> frame1 = NativeFrame1(keys);
    ASSERT_TRUE(frame1) << "the native program drew no frame 1";
    const Screenshot expected = Scaled(*frame1, 2);

    // At one frame in 100 seconds, frame 1, the ship turned and jumped, stays in the window.
    Launch({"--scale", "2", "--fps", "0.01", "--keys", keys});
    ASSERT_FALSE(HasFatalFailure());
    // Twice a stage of 595 x 396.
    EXPECT_EQ(WindowSize(), (std::pair{1190, 792}));
    // Every pixel must match exactly. Width and height are compared too, since equal pixel lists
    // alone would not prove the same shape.
    const std::optional<Screenshot> shown = ShootUntil("frame1", [&](const Screenshot& s) {
        return s.width == expected.width && s.height == expected.height &&
               s.pixels == expected.pixels;
    });
    EXPECT_TRUE(shown) << "the window never showed the native frame 1 in 2 x 2 blocks";
}

TEST_F(WineWindowTest, LeftTurnsTheShipToTheNextCellAndSpaceMovesIt) {
    Launch({"--scale", "1", "--fps", "60"});
    ASSERT_FALSE(HasFatalFailure());
    // Cell 1 in the middle is the state the later steps are measured against, so Left waits for
    // it.
    ASSERT_TRUE(ShootUntil("start", [&](const Screenshot& s) { return ShipAtHomeWith(s, 1); }));

    Press("Left");
    const std::optional<Screenshot> turned = ShootUntil("left", [&](const Screenshot& s) {
        // A shot in which no ship cell can be read at home does not count as a turn. Any cell but
        // 1 ends the wait, and the check for cell 2 below then tells a single step from a longer
        // or opposite turn.
        return !ShipAtHomeWith(s, 1) && scene.ShipCellAt(s, scene.ShipHome());
    });
    ASSERT_TRUE(turned) << "the ship never showed another cell";
    EXPECT_EQ(scene.ShipCellAt(*turned, scene.ShipHome()), 2);

    Press("space");
    const std::optional<Screenshot> jumped = ShootUntil("space", [&](const Screenshot& s) {
        // The ship must still show cell 2, so a jump is told apart from a further turn.
        const std::optional<Place> place = scene.FindShip(s, 2);
        return place && *place != scene.ShipHome();
    });
    EXPECT_TRUE(jumped) << "the ship, cell 2, never showed away from the middle";
}

// The parameter is the key or key combination as Press takes it.
class WineFullscreenTest : public WineWindowTest,
                           public testing::WithParamInterface<std::string> {};

TEST_P(WineFullscreenTest, TheKeysTakeTheWindowToFullscreenAndBackToItsSizeAndPlace) {
    Launch({"--scale", "1", "--fps", "60"});
    ASSERT_FALSE(HasFatalFailure());
    const platform::Size stage{Scene::kStageWidth, Scene::kStageHeight};
    // Kept outside the lambda so that the last geometry polled survives: its place is not known in
    // advance, and the way back from fullscreen is compared with it.
    std::optional<Geometry> windowed;
    ASSERT_TRUE(WaitUntil([&] {
        windowed = WindowGeometry();
        return windowed && windowed->width == stage.width && windowed->height == stage.height;
    })) << "the window never had the stage's size";
    // Keys only once the game plays: one pressed as the window first shows was lost under load.
    ASSERT_TRUE(ShootUntil("started", [&](const Screenshot& s) { return ShowsTheGame(s, 1); }))
        << "the window never showed the game";

    Press(GetParam());
    const platform::Size screen{kScreenWidth, kScreenHeight};
    EXPECT_TRUE(WaitUntil([&] {
        return WindowGeometry() == Geometry{0, 0, kScreenWidth, kScreenHeight};
    })) << "the window never filled the screen";
    EXPECT_TRUE(ShootUntil("fullscreen", [&](const Screenshot& s) {
        return ShowsTheGameAt(s, screen, platform::window::FitPicture(stage, screen));
    })) << "the picture never showed fitted to the screen, centred on black";
    EXPECT_TRUE(WaitUntil([&] { return PointerShown() == false; })) << "the pointer still shows";

    Press(GetParam());
    EXPECT_TRUE(WaitUntil([&] { return WindowGeometry() == windowed; }))
        << "the window never came back to " << *windowed;
    EXPECT_TRUE(ShootUntil("windowed", [&](const Screenshot& s) { return ShowsTheGame(s, 1); }))
        << "the window never showed the game at scale 1 again";
    // The pointer may lie outside the window now that it is small again; (100, 100) is inside its
    // 595 x 396 pixels.
    EXPECT_TRUE(Tool({"xdotool", "mousemove", "--window", window, "100", "100"}).Succeeded());
    EXPECT_TRUE(WaitUntil([&] { return PointerShown() == true; }))
        << "the pointer does not show over the window";
}

INSTANTIATE_TEST_SUITE_P(Keys, WineFullscreenTest, testing::Values("F11", "alt+Return"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "alt+Return" cannot serve as one.
                             return info.param == "F11" ? std::string("F11")
                                                        : std::string("AltEnter");
                         });

TEST_F(WineWindowTest, AResizeTo1000x1000ShowsThePictureFittedCentredWithOnlyBlackAround) {
    Launch({"--scale", "2", "--fps", "60"});
    ASSERT_FALSE(HasFatalFailure());
    // The whole window on the screen, so that its capture is whole.
    ASSERT_TRUE(Tool({"xdotool", "windowmove", window, "0", "0"}).Succeeded());
    // With --sync, xdotool returns only once the size has changed. The window starts at 1190 x
    // 792, wider than 1000, so the picture has to drop from scale 2 to 1: 1000 / 595 is about 1.7.
    ASSERT_TRUE(Tool({"xdotool", "windowsize", "--sync", window, "1000", "1000"}).Succeeded());
    const platform::Size size{1000, 1000};
    const platform::window::PictureLayout layout =
        platform::window::FitPicture({Scene::kStageWidth, Scene::kStageHeight}, size);
    EXPECT_TRUE(ShootUntil("resized", [&](const Screenshot& s) {
        return ShowsTheGameAt(s, size, layout);
    })) << "a 1000 x 1000 window never showed the picture at scale 1, centred on black";
}

// One way of asking the program to end, and the name its test carries.
struct EndCase {
    std::string name;
    std::vector<std::string> command;  // WINDOW stands for the window's id; empty: Escape
};

class WineEndTest : public WineWindowTest, public testing::WithParamInterface<EndCase> {};

// At one frame in 100 seconds: the program waits for its window's messages, not for the frame.
TEST_P(WineEndTest, AtOneFrameIn100SecondsTheRequestEndsTheGameWithStatus0) {
    Launch({"--scale", "1", "--fps", "0.01"});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ShootUntil("running", [&](const Screenshot& s) { return ShowsTheGame(s, 1); }));
    std::vector<std::string> command = GetParam().command;
    // Works on a copy, as the parameter is const. Only an argument that is exactly WINDOW is
    // replaced, and the id is known only after Launch.
    std::replace(command.begin(), command.end(), std::string("WINDOW"), window);
    if (command.empty())
        Press("Escape");
    else
        ASSERT_TRUE(RunWineCommand(command, environment, kEndTimeout))
            << "the request was not sent";
    const std::optional<Ending> ending = game->WaitFor(kEndTimeout);
    ASSERT_TRUE(ending) << "still running 10 s after the request";
    EXPECT_EQ(*ending, (Ending{true, 0})) << Describe(*ending);
}

// AltF4 chains two xdotool actions in one call: the key goes to whichever window has the focus, so
// the game's window is activated, and waited for, first.
INSTANTIATE_TEST_SUITE_P(
    Requests, WineEndTest,
    testing::Values(EndCase{"Escape", {}}, EndCase{"CloseBox", {CLOSE_WINDOW_EXE, "WINDOW"}},
                    EndCase{"AltF4",
                            {"xdotool", "windowactivate", "--sync", "WINDOW", "key", "alt+F4"}},
                    EndCase{"EndOfSession", {"wineboot", "--end-session"}}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(WineWindowTest, TheIconIsTheShipsFirstCellWithASmallCopy) {
    Launch({"--scale", "1", "--fps", "60"});
    ASSERT_FALSE(HasFatalFailure());
    const platform::bmp::Image cell = scene.ShipCell(1);
    std::vector<std::uint64_t> expected{static_cast<std::uint64_t>(cell.width),
                                        static_cast<std::uint64_t>(cell.height)};
    // Icon pixels carry alpha in the top byte: a stored 0x123456 becomes 0xFF123456, opaque, while
    // the transparent colour becomes 0, fully clear.
    for (const std::uint32_t pixel : cell.pixels)
        expected.push_back(
            pixel == platform::ToStored(game::kTransparentColour) ? 0 : 0xFF000000 | pixel);
    std::vector<std::vector<std::uint64_t>> icons;
    ASSERT_TRUE(WaitUntil([&] {
        icons = Icons();
        // Waiting for two icons also makes the accesses to icons[0] and icons[1] below valid.
        return icons.size() >= 2;
    })) << "the window has not a big and a small icon";
    EXPECT_EQ(icons[0], expected) << "the big icon is not the ship's first cell";
    EXPECT_LT(icons[1][0], icons[0][0]) << "the small icon is not smaller";
}

TEST_F(WineWindowTest, StatsAndRefusalsReachTheFilesStandardOutputAndErrorGoTo) {
    // Starts the program directly instead of through Launch, since these runs end by themselves
    // and are judged by status and output files. A run that outlasts the minute gives no ending,
    // which equals neither expected one.
    const auto run = [&](const std::vector<std::string>& options) {
        std::vector<std::string> argv = program;
        argv.insert(argv.end(), options.begin(), options.end());
        test_support::ChildProcess child(
            {argv, environment, Artifact("out.txt"), Artifact("err.txt"), -1});
        return child.WaitFor(milliseconds(60'000));
    };
    EXPECT_EQ(run({"--frames", "30", "--stats"}), (Ending{true, 0}));
    EXPECT_NE(ReadText(Artifact("out.txt")).find("frames: 30"), std::string::npos)
        << ReadText(Artifact("out.txt"));
    EXPECT_EQ(run({"--frames", "zero"}), (Ending{true, 2}));
    EXPECT_NE(ReadText(Artifact("err.txt")).find("Usage: asteroids"), std::string::npos)
        << ReadText(Artifact("err.txt"));
}

}  // namespace
}  // namespace e2e
