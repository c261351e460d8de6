#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "tests/e2e/game_window.h"

// The window at a whole scale, and resized, on a 1920 x 1080 screen.
namespace e2e {
namespace {

class ScaledWindowTest : public GameWindowTest {
protected:
    ScaledWindowTest() : GameWindowTest(1920, 1080) {}
};

TEST_F(ScaledWindowTest, AtScale2TheWindowIs1190x792AndShowsTheHeadlessFrameIn2x2Blocks) {
    const std::string keys = Artifact("keys.txt");
    std::ofstream(keys) << "1 LS\n";
    const std::string frame1File = Artifact("headless.png");
    ASSERT_TRUE(Tool({ASTEROIDS_EXE, "--headless", "--frames", "1", "--keys", keys,
                      "--screenshot", frame1File})
                    .Succeeded());
    const std::optional<Screenshot> frame1 = test_support::ReadPng(frame1File);
    ASSERT_TRUE(frame1);
    const Screenshot expected = Scaled(*frame1, 2);

    // At one frame in 100 seconds, frame 1, the ship turned and jumped, stays in the window.
    Launch({"--scale", "2", "--fps", "0.01", "--keys", keys});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(WindowSize(), (std::pair{1190, 792}));
    const std::optional<Screenshot> shown = ShootUntil("frame1", [&](const Screenshot& s) {
        return s.width == expected.width && s.height == expected.height &&
               s.pixels == expected.pixels;
    });
    EXPECT_TRUE(shown) << "the window never showed the headless frame 1 in 2 x 2 blocks";
}

// Scale 1 would fill 59.5 % across: the picture fills the width instead, 1000 x 665.
TEST_F(ScaledWindowTest, AResizeTo1000x1000ShowsThePictureAcrossItCentredWithOnlyBlackAround) {
    Launch({"--scale", "2", "--fps", "60"});
    ASSERT_FALSE(HasFatalFailure());
    // The whole window on the screen, so that its capture is whole.
    ASSERT_TRUE(Tool({"xdotool", "windowmove", window, "0", "0"}).Succeeded());
    ASSERT_TRUE(Tool({"xdotool", "windowsize", "--sync", window, "1000", "1000"}).Succeeded());
    const std::optional<Screenshot> shot = ShootUntil("resized", [&](const Screenshot& s) {
        const std::optional<Screenshot> stage = ShownStage(s, {0, 167, 1000, 665});
        return s.width == 1000 && s.height == 1000 && stage && ShowsTheGame(*stage, 1);
    });
    EXPECT_TRUE(shot) << "a whole 1000 x 1000 window never showed the picture 1000 x 665 in the "
                         "middle, by nearest neighbour, with the ship at home and only black "
                         "around it";
}

}  // namespace
}  // namespace e2e
