/*
 * Checks the game's window on a bare X screen with no window manager: its size, its picture, its
 * answer to keys and its end on a close request. SetUp launches the game, so each test starts with
 * a window already there. What the game does is read from screenshots, taken until one meets a
 * condition, so the tests depend on no exact frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/game_window.h"
#include "tests/support/text.h"

namespace e2e {
namespace {

using test_support::CommandResult;
using test_support::Describe;
using test_support::Ending;
using test_support::ReadText;

// At 1024 x 768 the window's scale is 1.
class RealWindowTest : public GameWindowTest {
protected:
    RealWindowTest() : GameWindowTest(1024, 768) {}

    void SetUp() override {
        GameWindowTest::SetUp();
        // No --scale is given, so the game picks it: scale 2 would need 1190 columns, more than
        // the 1024 there are.
        if (!HasFatalFailure()) Launch({"--fps", "60"});
    }
};

TEST_F(RealWindowTest, TheWindowForm1HasAClientAreaOf595x396) {
    const CommandResult info = Tool({"xwininfo", "-id", window});
    ASSERT_TRUE(info.Succeeded()) << info.out;
    EXPECT_EQ(XwininfoField(info.out, "Width"), Scene::kStageWidth) << info.out;
    EXPECT_EQ(XwininfoField(info.out, "Height"), Scene::kStageHeight) << info.out;
    EXPECT_NE(info.out.find("Map State: IsViewable"), std::string::npos) << info.out;
}

TEST_F(RealWindowTest, ScreenshotsShowTheTiledBackgroundTheCentredShipAndMovingAsteroids) {
    // The tiled background covers the window, the ship's cell 1 stands in the middle and
    // asteroids lie on the background.
    const auto showsTheScene = [&](const Screenshot& s) {
        // Of the 595 x 396 = 235620 pixels, about 165000 must match the background, and 2000,
        // under 1 %, must lie over it.
        return ShipAtHomeWith(s, 1) && scene.BackgroundShare(s) >= 0.7 &&
               scene.PixelsOverBackground(s) >= 2000;
    };
    const std::optional<Screenshot> first = ShootUntil("first", showsTheScene);
    ASSERT_TRUE(first) << "the window never showed the background, the ship and the asteroids";
    const std::optional<Screenshot> second = ShootUntil("second", [&](const Screenshot& s) {
        // The second shot may come right after the first, so shots go on until 500 pixels away
        // from the ship differ from it.
        return showsTheScene(s) && scene.ChangesAwayFromShip(*first, s) >= 500;
    });
    EXPECT_TRUE(second) << "nothing moved away from the ship";
}

TEST_F(RealWindowTest, LeftTurnsTheShipToTheNextCellAndSpaceMovesIt) {
    ASSERT_TRUE(ShootUntil("start", [&](const Screenshot& s) { return ShipAtHomeWith(s, 1); }));
    // Without a window manager nothing gives the window the focus; xdotool then types into it.
    ASSERT_TRUE(Tool({"xdotool", "windowfocus", "--sync", window}).Succeeded());

    ASSERT_TRUE(Tool({"xdotool", "key", "Left"}).Succeeded());
    const std::optional<Screenshot> turned = ShootUntil("left", [&](const Screenshot& s) {
        // Waits for any recognised cell other than 1 at the ship's home. A turn to a wrong cell
        // therefore fails the comparison with 2 below, with the cell's number, and not by a
        // timeout.
        return !ShipAtHomeWith(s, 1) && scene.ShipCellAt(s, scene.ShipHome());
    });
    ASSERT_TRUE(turned) << "the ship never showed another cell";
    EXPECT_EQ(scene.ShipCellAt(*turned, scene.ShipHome()), 2);

    ASSERT_TRUE(Tool({"xdotool", "key", "space"}).Succeeded());
    const std::optional<Screenshot> jumped = ShootUntil("space", [&](const Screenshot& s) {
        // Looks for cell 2, so this step relies on the turn before it. A shot in which the ship is
        // not found just leads to another.
        const std::optional<Place> place = scene.FindShip(s, 2);
        return place && *place != scene.ShipHome();
    });
    EXPECT_TRUE(jumped) << "the ship, cell 2, never showed away from the middle";
}

TEST_F(RealWindowTest, AWindowSystemCloseRequestEndsTheGameWithStatus0Within2Seconds) {
    // The game must be running before the request, so that the 2 seconds measure only its end.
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
