/*
 * Runs the game under a window manager and checks what the desktop sees: geometry, screenshots,
 * pointer, icon and exit. The base fixture's SetUp runs first, then the window manager starts, and
 * each test launches the game itself. The toggle tests alternate key presses with ExpectFullscreen
 * and ExpectWindowed, which wait for the new state, so a second press is not sent in the middle of
 * a change. The expected place of the fullscreen picture comes from the fixture's Screen.
 */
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

// The window as a desktop user has it, under a window manager: fullscreen and back, Escape, and
// its icon.
namespace e2e {
namespace {

using test_support::Describe;
using test_support::Ending;

// A screen, and where the picture shows on it in fullscreen.
struct Screen {
    int width;
    int height;
    // x, y, width and height in screen pixels. At 1280 x 1024 the picture leaves (1280 - 1190) / 2
    // = 45 columns and (1024 - 792) / 2 = 116 rows on each side. At 1920 x 1080 the width is 595 *
    // 1080 / 396, cut down to 1622, which leaves 149 columns on each side.
    StagePlace fullscreen;
};

// Scale 2, 1190 x 792, fills 93 % across: a whole scale, centred.
constexpr Screen k1280x1024{1280, 1024, {45, 116, 1190, 792}};
// Scale 2 would fill 73 % down: the picture fills the height instead, 2.73 times its own.
constexpr Screen k1920x1080{1920, 1080, {149, 0, 1622, 1080}};

class ManagedWindowTest : public GameWindowTest {
protected:
    // The base class is built before screen_, so it must take its size from the parameter and not
    // from the member.
    explicit ManagedWindowTest(const Screen& screen = k1280x1024)
        : GameWindowTest(screen.width, screen.height), screen_(screen) {}

    void SetUp() override {
        GameWindowTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before going on.
        if (!HasFatalFailure()) StartWindowManager();
    }

    // Waits for the window to fill the screen, show the picture where the screen has it, by
    // nearest neighbour on black, and hide the pointer.
    void ExpectFullscreen(const std::string& name) {
        const Geometry screen{0, 0, screen_.width, screen_.height};
        EXPECT_TRUE(WaitUntil([&] { return WindowGeometry() == screen; }))
            << name << ": the window never filled the screen";
        EXPECT_TRUE(ShootUntil(name, [&](const Screenshot& s) {
            // The stage is taken out of the whole screen first and then judged at scale 1,
            // whatever its size on the screen.
            const std::optional<Screenshot> stage = ShownStage(s, screen_.fullscreen);
            return stage && ShowsTheGame(*stage, 1);
        })) << name << ": the picture never showed " << screen_.fullscreen.width << " x "
            << screen_.fullscreen.height << " at (" << screen_.fullscreen.x << ", "
            << screen_.fullscreen.y << ") on black";
        EXPECT_TRUE(WaitUntil([&] { return PointerShown() == false; }))
            << name << ": the pointer still shows";
    }

    // Waits for the window at scale 1 showing the game, with the pointer over it showing; at
    // `place` when one is given. Returns where it is.
    std::optional<Geometry> ExpectWindowed(const std::string& name,
                                           std::optional<Geometry> place = std::nullopt) {
        // Each poll overwrites this, so after a timeout it holds the last geometry read, which may
        // be empty or of the wrong size. The checks below are EXPECTs because ASSERT cannot be
        // used in a function that returns a value; the caller has to test the result.
        std::optional<Geometry> now;
        const bool windowed = WaitUntil([&] {
            now = WindowGeometry();
            return now && now->width == Scene::kStageWidth && now->height == Scene::kStageHeight &&
                   (!place || *now == *place);
        });
        EXPECT_TRUE(windowed) << name << ": the window is not back at its size and place";
        EXPECT_TRUE(ShootUntil(name, [&](const Screenshot& s) { return ShowsTheGame(s, 1); }))
            << name << ": the window never showed the game at scale 1";
        // The point (100, 100) lies inside the 595 x 396 window, so the cursor image read next is
        // the one shown over the game.
        EXPECT_TRUE(Tool({"xdotool", "mousemove", "--window", window, "100", "100"}).Succeeded());
        EXPECT_TRUE(WaitUntil([&] { return PointerShown() == true; }))
            << name << ": the pointer does not show over the window";
        return now;
    }

    Screen screen_;
};

struct ToggleCase {
    std::string name;
    Screen screen;
    bool startsFullscreen;
    std::string keys;  // as xdotool names them
};

class FullscreenTest : public ManagedWindowTest, public testing::WithParamInterface<ToggleCase> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam() already works
    // here.
    FullscreenTest() : ManagedWindowTest(GetParam().screen) {}
};

TEST_P(FullscreenTest, TheKeysTakeTheWindowToFullscreenAndBackToItsSizeAndPlace) {
    std::vector<std::string> options{"--scale", "1", "--fps", "60"};
    if (GetParam().startsFullscreen) options.push_back("--fullscreen");
    Launch(options);
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam().startsFullscreen) {
        ExpectFullscreen("started");
        Press(GetParam().keys);
        // No place is given: the window has not been seen windowed before, so there is nothing to
        // compare with.
        ExpectWindowed("windowed");
        Press(GetParam().keys);
        ExpectFullscreen("fullscreen_again");
    } else {
        const std::optional<Geometry> place = ExpectWindowed("started");
        // An empty place passed to the last ExpectWindowed would turn off its check of the
        // position and leave only the size, so the test stops here instead.
        ASSERT_TRUE(place);
        Press(GetParam().keys);
        ExpectFullscreen("fullscreen");
        Press(GetParam().keys);
        ExpectWindowed("windowed_again", place);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, FullscreenTest,
                         testing::Values(ToggleCase{"F11", k1280x1024, false, "F11"},
                                         ToggleCase{"AltEnter", k1280x1024, false, "alt+Return"},
                                         ToggleCase{"StartedFullscreenF11", k1280x1024, true, "F11"},
                                         ToggleCase{"F11On1920x1080", k1920x1080, false, "F11"}),
                         [](const testing::TestParamInfo<ToggleCase>& info) {
                             // GoogleTest puts this name into the test's name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return info.param.name;
                         });

TEST_F(ManagedWindowTest, TheIconIsTheShipsFirstCellWithItsTransparentColourLeftOut) {
    Launch({"--scale", "1", "--fps", "60"});
    ASSERT_FALSE(HasFatalFailure());
    const platform::bmp::Image cell = scene.ShipCell(1);
    // The expected list is the width, the height and then one value for each pixel.
    std::vector<std::uint64_t> expected{static_cast<std::uint64_t>(cell.width),
                                        static_cast<std::uint64_t>(cell.height)};
    // A pixel of the transparent colour becomes 0, with no alpha and no colour left. Others get
    // full alpha: 0x00123456 becomes 0xFF123456. The key colour goes through ToStored so that it
    // is compared in the form the cell's pixels have.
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
    // At scale 3 the window is 1785 x 1188, too large for the 1280 x 1024 screen both ways.
    Launch({"--scale", "3", "--fps", "60"});
    ASSERT_FALSE(HasFatalFailure());
    std::optional<Geometry> now;
    const bool onScreen = WaitUntil([&] {
        now = WindowGeometry();
        // y must be above 0, not just 0, because the title bar needs room over the window's own
        // area.
        return now && now->width == Scene::kStageWidth * 3 && now->x >= 0 && now->y > 0;
    });
    // Checked before onScreen, since the message below dereferences now.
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
    // The picture has to show first, so that Escape reaches a running game and the 100 ms do not
    // include its start.
    ASSERT_TRUE(ShootUntil("running", [&](const Screenshot& s) { return ShowsTheGame(s, 1); }));
    Press("Escape");
    const std::optional<Ending> ending = game->WaitFor(milliseconds(100));
    ASSERT_TRUE(ending) << "still running 100 ms after Escape";
    EXPECT_EQ(*ending, (Ending{true, 0})) << Describe(*ending);
    EXPECT_EQ(test_support::ReadText(Artifact("err.txt")), "");
}

// At 0.01 frames per second the next frame may be 100 seconds away, so an end within 100 ms shows
// that the key cuts that wait short. The second case gives no --fps. Both fix the scale at 1,
// which the test's ShowsTheGame check expects.
INSTANTIATE_TEST_SUITE_P(
    Pacing, EscapeTest,
    testing::Values(PacingCase{"OneFrameIn100Seconds", {"--scale", "1", "--fps", "0.01"}},
                    PacingCase{"TheDisplaysRate", {"--scale", "1"}}),
    [](const testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
