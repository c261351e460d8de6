/*
 * Runs the game frame by frame on a headless window and compares what reached that window with the
 * expected rectangles, pixels and ship cells. A test fills in a GameRun (frame count, key script,
 * hooks), calls Run and then reads its results. The watch hook sees the window after a present,
 * when presents already holds that batch, so presents.size() tells which present it is. Batch 0 is
 * the start-up Refresh and batch k belongs to frame k; the last frame closes and presents nothing,
 * so a run of n frames leaves n batches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "program/asset_check.h"
#include "platform/gdi/decoded_pictures.h"
#include "platform/gdi/pixel_buffer.h"
#include "platform/keyboard.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

using platform::VK_LEFT;
using platform::VK_RIGHT;
using platform::VK_SPACE;
using platform::headless::HeadlessBackend;

const Rect kClient{0, 0, kStageWidth, kStageHeight};

bool Inside(const Rect& r, std::int32_t x, std::int32_t y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

TEST(Game, FirstFrameShowsTheTiledBackgroundTheCentredShipAndTheAsteroidsTopLeft) {
    GameRun run;
    run.frames = 2;
    std::vector<std::uint32_t> firstFrame;
    run.watch = [&](std::span<const Rect>, const HeadlessBackend& window) {
        if (firstFrame.empty() && !run.presents.empty() && run.presents.size() == 2)
            firstFrame = window.Pixels();
    };
    run.Run();
    ASSERT_EQ(run.status, 0);
    ASSERT_GE(run.presents.size(), 2u);
    const std::vector<Rect>& frame1 = run.presents[1];
    ASSERT_FALSE(frame1.empty());
    EXPECT_EQ(frame1.front(), kClient) << "the back buffer's first full copy";

    const std::vector<Rect> sprites(frame1.begin() + 1, frame1.end());
    ASSERT_EQ(sprites.size(), 57u) << "56 asteroids and the ship, each once";
    const Rect ship{(kStageWidth - kShipSide) / 2, (kStageHeight - kShipSide) / 2, kShipSide,
                    kShipSide};
    EXPECT_EQ(sprites.back(), ship);
    // Started within the top-left quarter, then one step of at most 8 pixels.
    for (std::size_t i = 0; i + 1 < sprites.size(); ++i) {
        const Rect& r = sprites[i];
        EXPECT_LE(r.x + r.w, kStageWidth / 2 + 8 + kLargeSide) << "asteroid " << i;
        EXPECT_LE(r.y + r.h, kStageHeight / 2 + 8 + kLargeSide) << "asteroid " << i;
        EXPECT_LE(std::max(r.w, r.h), kLargeSide) << "no extra-large asteroid";
    }

    ASSERT_EQ(firstFrame.size(), static_cast<std::size_t>(kStageWidth) * kStageHeight);
    int asteroidPixels = 0;
    for (std::int32_t y = 0; y < kStageHeight; ++y) {
        for (std::int32_t x = 0; x < kStageWidth; ++x) {
            // The pixels lie row by row without gaps, as the size check above confirms, so (x, y)
            // is at y * kStageWidth + x.
            const COLORREF c = platform::FromStored(firstFrame[y * kStageWidth + x]);
            const bool onSprite = std::any_of(sprites.begin(), sprites.end(),
                                              [&](const Rect& r) { return Inside(r, x, y); });
            if (!onSprite) {
                ASSERT_EQ(c, BackgroundAt(x, y)) << "background at " << x << "," << y;
            } else if (c == kLarge || c == kMedium || c == kSmall) {
                ++asteroidPixels;
            } else if (Inside(ship, x, y) && c != BackgroundAt(x, y)) {
                ASSERT_EQ(c, ShipColour(1)) << "the ship shows cell 1";
            } else {
                // Inside a sprite's rectangle but of no sprite colour: the transparent part must
                // let the background through.
                ASSERT_EQ(c, BackgroundAt(x, y)) << "at " << x << "," << y;
            }
        }
    }
    // The loop would accept a picture without asteroids, so this count proves that some were
    // drawn. It is a lower bound because asteroids may overlap.
    EXPECT_GT(asteroidPixels, 8 * kSmallSide * kSmallSide);
}

// The asteroids' places must be the same in both runs, so the picture may not depend on the clock,
// on a varying seed or on state the first run leaves in the process.
TEST(Game, TwoRunsGiveTheSamePixelsAndRectangles) {
    GameRun first;
    first.frames = 40;
    first.Run();
    GameRun second;
    second.frames = 40;
    second.Run();
    EXPECT_EQ(first.presents, second.presents);
    EXPECT_TRUE(first.finalPixels == second.finalPixels);
}

TEST(Game, PlaysThePicturesItsCheckReadWithoutReadingTheFilesAgain) {
    GameRun plain;
    plain.Run();
    std::string folder;
    GameRun checked;
    // CheckAssets reads the pictures and the files are then removed, so the game can only draw
    // from what the check kept. The folder is saved outside the hook for the loop at the end.
    checked.prepare = [&folder](HeadlessBackend& window) {
        folder = platform::App::Path();
        const std::optional<program::Refusal> refusal =
            program::CheckAssets(folder, window.ScreenSize(), 1);
        ASSERT_FALSE(refusal) << refusal->line;
        for (const game::Asset& asset : game::kAssets)
            std::filesystem::remove(game::PathIn(folder, asset));
    };
    checked.Run();
    EXPECT_EQ(checked.presents, plain.presents);
    EXPECT_TRUE(checked.finalPixels == plain.finalPixels);
    // A picture can be taken only once, so finding none here shows that the run used up the kept
    // copies.
    for (const game::Asset& asset : game::kAssets)
        EXPECT_FALSE(platform::TakeDecodedPicture(game::PathIn(folder, asset))) << "still kept";
}

TEST(Game, AfterTheFirstCopyOnlySpriteRectanglesReachTheWindowAndNeverTheExtraLarge) {
    GameRun run;
    run.frames = 300;
    int extraLargePixels = 0;
    run.watch = [&](std::span<const Rect>, const HeadlessBackend& window) {
        for (const std::uint32_t pixel : window.Pixels())
            extraLargePixels += platform::FromStored(pixel) == kExtraLarge;
    };
    run.Run();
    EXPECT_EQ(extraLargePixels, 0) << "roster entries 1 to 4 never appear";
    ASSERT_EQ(run.presents.size(), 300u) << "the Refresh, then frames 1 to 299 (300 closes)";
    // Starts at 2: batch 0 is the Refresh and batch 1 holds the full copy of the client area,
    // which would break the size limits below.
    for (std::size_t pump = 2; pump < run.presents.size(); ++pump) {
        const std::vector<Rect>& rects = run.presents[pump];
        EXPECT_LE(rects.size(), 114u) << "at most two for each of the 57 sprites";
        for (const Rect& r : rects) {
            // A cell, or the box around a cell and its place one step of 8 before.
            ASSERT_LE(r.w, kLargeSide + 8) << "pump " << pump;
            ASSERT_LE(r.h, kLargeSide + 8) << "pump " << pump;
        }
    }
}

// Beside a run without one, an expose changes nothing but the batch after it: the whole picture,
// as the game drew it.
TEST(Game, AfterAnExposeTheWholePictureIsShownAgainAsTheGameDrewIt) {
    // The expose is raised right after present 2, when three batches are recorded, so batch 3 is
    // the one that answers it.
    constexpr std::size_t kExposedAt = 3;
    std::vector<std::uint32_t> shownAgain;
    GameRun exposed;
    exposed.frames = 40;
    HeadlessBackend* window = nullptr;
    // The watch hook receives the window as const, so the pointer for calling Expose is taken
    // here.
    exposed.prepare = [&](HeadlessBackend& backend) { window = &backend; };
    exposed.watch = [&](std::span<const Rect>, const HeadlessBackend& shown) {
        if (exposed.presents.size() == kExposedAt) window->Expose();
        if (exposed.presents.size() == kExposedAt + 1) shownAgain = shown.Pixels();
    };
    exposed.Run();
    std::vector<std::uint32_t> unexposedThen;
    GameRun plain;
    plain.frames = 40;
    plain.watch = [&](std::span<const Rect>, const HeadlessBackend& shown) {
        if (plain.presents.size() == kExposedAt + 1) unexposedThen = shown.Pixels();
    };
    plain.Run();

    ASSERT_EQ(exposed.presents.size(), plain.presents.size());
    for (std::size_t pump = 0; pump < plain.presents.size(); ++pump) {
        if (pump == kExposedAt) continue;
        EXPECT_EQ(exposed.presents[pump], plain.presents[pump]) << "present " << pump;
    }
    EXPECT_EQ(exposed.presents[kExposedAt], (std::vector<Rect>{kClient}));
    EXPECT_TRUE(shownAgain == unexposedThen) << "the game's picture, not the form's";
    EXPECT_TRUE(exposed.finalPixels == plain.finalPixels);
}

// The ship's cell at the centre, frame by frame, for a key script.
struct TurnCase {
    const char* name;
    // The keys held from a frame on; an entry stays in force until the next one, and an empty one
    // releases them.
    std::vector<platform::ScriptedKeys> keys;
    std::vector<std::int32_t> cells;  // after frames 1, 2, ...
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

// The ship starts on cell 1. Left adds one and wraps from 12 to 1; Right takes one away and wraps
// from 1 to 12. With both held, Left wins. In the last case Left is held in frames 1 and 2, giving
// 2 and 3, and the release at frame 3 keeps cell 3.
const TurnCase kTurnCases[] = {
    {"left_and_right_together_turn_by_left_only",
     {{1, {VK_LEFT, VK_RIGHT}}},
     {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}},
    {"right_on_cell_1_gives_12", {{1, {VK_RIGHT}}}, {12, 11, 10}},
    {"released_keys_stop_the_turn", {{1, {VK_LEFT}}, {3, {}}}, {2, 3, 3, 3}},
};

class TurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnTest, CellsFollowTheKeys) {
    GameRun run;
    const std::vector<std::int32_t>& expected = GetParam().cells;
    run.frames = static_cast<std::int64_t>(expected.size()) + 1;
    run.keys = GetParam().keys;
    std::vector<std::int32_t> cells;
    run.watch = [&](std::span<const Rect>, const HeadlessBackend& window) {
        // Skips the Refresh. A frame where no cell is recognised counts as 0, which no case
        // expects, so it fails without shifting the frames after it.
        if (run.presents.size() >= 2) cells.push_back(CentreCell(window).value_or(0));
    };
    run.Run();
    EXPECT_EQ(cells, expected);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, TurnTest, testing::ValuesIn(kTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A key pressed and released within one pump must still turn the ship once. Frame 1 shows cell 1,
// frame 2 shows the turn to 12 and frame 3 stays there.
TEST(Game, ATapBetweenTwoFramesTurnsOnce) {
    GameRun run;
    run.frames = 4;
    std::vector<std::int32_t> cells;
    run.watch = [&](std::span<const Rect>, const HeadlessBackend& window) {
        if (run.presents.size() >= 2) cells.push_back(CentreCell(window).value_or(0));
    };
    // Down and up both reach the host in the pump of frame 1.
    run.prepare = [](HeadlessBackend& window) {
        window.Queue({platform::WindowEvent::Type::KeyDown, platform::VK_RIGHT});
        window.Queue({platform::WindowEvent::Type::KeyUp, platform::VK_RIGHT});
    };
    run.Run();
    EXPECT_EQ(cells, (std::vector<std::int32_t>{1, 12, 12}));
}

// Where the ship is seen (its bounding box's corner), frame by frame; nothing when off-stage.
std::optional<std::pair<std::int32_t, std::int32_t>> ShipPlace(const HeadlessBackend& window) {
    // Rows from the top, columns from the left: the result is the leftmost ship pixel of the
    // topmost row that has one.
    for (std::int32_t y = 0; y < kStageHeight; ++y)
        for (std::int32_t x = 0; x < kStageWidth; ++x)
            if (ShipCellOf(window.PixelAt(x, y))) return std::pair{x, y};
    return std::nullopt;
}

struct JumpCase {
    const char* name;
    std::vector<platform::ScriptedKeys> keys;
    std::vector<int> jumpFrames;
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

// In the second case Space goes down at 2, up at 20 and down at 21: holding it for 18 frames adds
// no jump, the new press does.
const JumpCase kJumpCases[] = {
    {"held_space_jumps_once", {{1, {VK_SPACE}}}, {1}},
    {"released_and_pressed_again_jumps_again",
     {{2, {VK_SPACE}}, {20, {}}, {21, {VK_SPACE}}},
     {2, 21}},
    {"no_space_no_jump", {}, {}},
};

class JumpTest : public testing::TestWithParam<JumpCase> {};

TEST_P(JumpTest, SpaceJumpsOncePerPress) {
    GameRun run;
    run.frames = 31;
    run.keys = GetParam().keys;
    std::vector<int> jumps;
    // The ship's first pixel inside its transparent ring, where the loop centres it.
    std::optional<std::pair<std::int32_t, std::int32_t>> last =
        std::pair{(kStageWidth - kShipSide) / 2 + 1, (kStageHeight - kShipSide) / 2 + 1};
    run.watch = [&](std::span<const Rect>, const HeadlessBackend& window) {
        const int frame = static_cast<int>(run.presents.size()) - 1;  // 0: the start-up Refresh
        if (frame < 1) return;
        const auto place = ShipPlace(window);
        // Two empty places compare equal, so a ship that stays out of sight is not counted again
        // frame after frame.
        if (place != last) jumps.push_back(frame);
        last = place;
    };
    run.Run();
    EXPECT_EQ(jumps, GetParam().jumpFrames);
}

INSTANTIATE_TEST_SUITE_P(Keys, JumpTest, testing::ValuesIn(kJumpCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Game, ACloseAtFrameKEndsAfterThatFrame) {
    GameRun run;
    run.frames = 7;
    run.Run();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(platform::LastRunStats().frames, 7);
    EXPECT_EQ(run.presents.size(), 7u) << "the Refresh and frames 1 to 6; frame 7 closes";
}

}  // namespace
}  // namespace game_test
