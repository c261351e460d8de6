/*
 * Checks how a picture is fitted into a window: the whole scale and offset it is drawn at, the
 * scale and position a new window gets, and the copy that enlarges part of the picture into the
 * window's pixels. The first two are held against worked numbers. The copy is held against a slow
 * model that asks, for each window position, which picture pixel lies under it, so the pixels and
 * the returned rectangle are both judged by a second calculation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/window/picture_layout.h"
#include "platform/window/scale_rect.h"
#include "tests/support/pixels.h"

namespace platform::window {
namespace {

using test_support::Grid;

// Fills the window and the model alike before the copy, so a stray write shows as a difference. A
// picture pixel of this same value would hide a block left unwritten.
constexpr std::uint32_t kUntouched = 0x123456;

struct FitCase {
    std::string name;
    Size window;
    PictureLayout expected;
};

class FitPictureTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitPictureTest, GivesTheLargestWholeScaleThatFitsCentred) {
    EXPECT_EQ(FitPicture({595, 396}, GetParam().window), GetParam().expected);
}

// Layouts read scale, x, y. For Square, 1000 / 595 gives 1 and 1000 / 396 gives 2, so the width
// decides, and the offsets are 405 / 2 = 202 and 604 / 2 = 302. In the last case the scale stays 1
// and -95 / 2 rounds toward zero to -47: the picture overhangs the window.
INSTANTIATE_TEST_SUITE_P(
    Windows, FitPictureTest,
    testing::Values(FitCase{"Exact", {595, 396}, {1, 0, 0}},
                    FitCase{"ExactlyTwice", {1190, 792}, {2, 0, 0}},
                    FitCase{"Square", {1000, 1000}, {1, 202, 302}},
                    FitCase{"WideLimitedByHeight", {3000, 800}, {2, 905, 4}},
                    FitCase{"TallLimitedByWidth", {1800, 3000}, {3, 7, 906}},
                    FitCase{"SmallerThanThePicture", {500, 300}, {1, -47, -48}}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(AutoScale, IsTheLargestWhoseWindowFitsIn90PercentOfTheUsableArea) {
    // 90 % of 1920 x 1080 is 1728 x 972: twice the picture is 1190 x 792 and fits, three times is
    // already 1785 wide.
    EXPECT_EQ(AutoScale({595, 396}, {1920, 1080}), 2);
    EXPECT_EQ(AutoScale({595, 396}, {1920, 1040}), 2);
    // The height decides here: 5 x 396 = 1980 exceeds 90 % of 2160, which is 1944.
    EXPECT_EQ(AutoScale({595, 396}, {3840, 2160}), 4);
    EXPECT_EQ(AutoScale({595, 396}, {1322, 1000}), 1) << "1190 is just over 90 % of 1322";
    EXPECT_EQ(AutoScale({595, 396}, {1323, 1000}), 2);
    EXPECT_EQ(AutoScale({595, 396}, {640, 480}), 1) << "at least 1";
}

TEST(PlaceWindow, CentresInTheUsableAreaButNeverAboveOrLeftOfIt) {
    const Rect usable{0, 40, 1920, 1040};  // a panel along the top
    // x is (1920 - 1190) / 2 = 365 and y is 40 + (1040 - 792) / 2 = 164. For the next window
    // centring would give y = 40 - 74 = -34, so the area's top edge is taken instead.
    EXPECT_EQ(PlaceWindow({1190, 792}, usable), (WindowPlace{365, 164}));
    EXPECT_EQ(PlaceWindow({1785, 1188}, usable), (WindowPlace{67, 40})) << "taller than the area";
    EXPECT_EQ(PlaceWindow({2380, 1584}, usable), (WindowPlace{0, 40})) << "larger both ways";
}

struct ScaleCase {
    std::string name;
    Size window;
    PictureLayout layout;
    Rect rect;  // of the 5 x 4 picture
};

class ScaleRectTest : public testing::TestWithParam<ScaleCase> {};

// Against the model: a window pixel inside the rectangle's scaled blocks shows the picture pixel
// it lies over, and every other one is untouched.
TEST_P(ScaleRectTest, WritesTheRectanglesBlocksAndNothingElse) {
    const ScaleCase& c = GetParam();
    Grid picture = test_support::PatternGrid(5, 4);
    Grid window = test_support::SolidGrid(c.window.width, c.window.height, kUntouched);
    const PixelBuffer from{picture.pixels.data(), 5, 4, 5};
    const PixelBuffer to{window.pixels.data(), window.width, window.height, window.width};

    const Rect written = ScaleRect(from, c.rect, to, c.layout);

    Grid expected = test_support::SolidGrid(c.window.width, c.window.height, kUntouched);
    const Rect inPicture = ClipRect(c.rect, 5, 4);
    // The box starts inside out, so the first matching pixel sets all four edges. A match makes
    // `right` at least 1, which is why 0 later means that nothing was to be drawn.
    std::int32_t left = window.width, top = window.height, right = 0, bottom = 0;
    for (std::int32_t y = 0; y < window.height; ++y)
        for (std::int32_t x = 0; x < window.width; ++x) {
            // Division rounds toward zero: at scale 2, one pixel left of the picture gives -1 / 2
            // = 0, as if it lay in column 0. The comparisons with the layout's offset below keep
            // such pixels out.
            const std::int32_t px = (x - c.layout.x) / c.layout.scale;
            const std::int32_t py = (y - c.layout.y) / c.layout.scale;
            if (x < c.layout.x || y < c.layout.y || px < inPicture.x || py < inPicture.y ||
                px >= inPicture.x + inPicture.w || py >= inPicture.y + inPicture.h)
                continue;
            expected.pixels[y * window.width + x] = picture.at(px, py);
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    EXPECT_EQ(window, expected);
    if (right == 0) EXPECT_TRUE(written.w == 0 || written.h == 0);
    else EXPECT_EQ(written, (Rect{left, top, right - left, bottom - top}));
}

// RectPartlyOutsideThePicture, traced: {3, -2, 4, 4} clips to {3, 0, 2, 2}, which at scale 2 and
// offset 1 covers {7, 1, 4, 4} of the window.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleRectTest,
    testing::Values(
        ScaleCase{"Scale1", {7, 6}, {1, 1, 1}, {1, 1, 3, 2}},
        ScaleCase{"Scale2", {12, 10}, {2, 1, 1}, {1, 1, 3, 2}},
        ScaleCase{"Scale3Whole", {15, 12}, {3, 0, 0}, {0, 0, 5, 4}},
        ScaleCase{"Scale4", {22, 17}, {4, 1, 0}, {3, 2, 2, 2}},
        ScaleCase{"Scale5", {25, 20}, {5, 0, 0}, {2, 1, 3, 3}},
        ScaleCase{"RectPartlyOutsideThePicture", {12, 10}, {2, 1, 1}, {3, -2, 4, 4}},
        ScaleCase{"RectOutsideThePicture", {12, 10}, {2, 1, 1}, {5, 0, 2, 2}},
        // Smaller windows, and the picture centred over them: only what lies in the window.
        ScaleCase{"WindowSmallerAtScale1", {3, 3}, {1, -1, -1}, {0, 0, 5, 4}},
        ScaleCase{"BlocksCutByTheWindowsEdges", {7, 5}, {2, -1, -1}, {0, 0, 5, 4}}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::window
