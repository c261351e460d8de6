/*
 * Checks the arithmetic that sizes and places a 595 x 396 picture and its window: FitPicture lays
 * the picture out in a given window, AutoScale picks a scale for the window, and PlaceWindow
 * positions it in the usable area. All three are called with plain numbers, so no screen is
 * involved.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/window/picture_layout.h"

namespace platform::window {

// GoogleTest finds this by argument-dependent lookup, which does not look into an unnamed
// namespace, so it has to stand outside the one below.
void PrintTo(const PictureLayout& layout, std::ostream* os) {
    const Rect& r = layout.shown;
    *os << "scale " << layout.scale << ", " << r.w << " x " << r.h << " at (" << r.x << ", "
        << r.y << ")";
}

namespace {

// An expected scale of 0 marks a picture stretched to fit by a factor that need not be whole.
struct FitCase {
    std::string name;
    Size window;
    PictureLayout expected;
};

class FitPictureTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitPictureTest, TakesAWholeScaleThatFills90PercentOtherwiseTheLargestSizeThatFits) {
    EXPECT_EQ(FitPicture({595, 396}, GetParam().window), GetParam().expected);
}

// Filling 90 % one way is enough: in 3000 x 800 the doubled picture takes 792 of 800 rows but only
// 1190 of 3000 columns. Sizes and margins round down: 662 columns give 396 * 662 / 595 = 440.6, so
// 440 rows, and (1000 - 440) / 2 = 280 above them.
INSTANTIATE_TEST_SUITE_P(
    Windows, FitPictureTest,
    testing::Values(
        FitCase{"Exact", {595, 396}, {1, {0, 0, 595, 396}}},
        FitCase{"ExactlyTwice", {1190, 792}, {2, {0, 0, 1190, 792}}},
        // 792 is 73 % of 1080: the picture fills the height instead, 2.73 times its own.
        FitCase{"Screen1920x1080", {1920, 1080}, {0, {149, 0, 1622, 1080}}},
        FitCase{"Screen1280x1024Across93Percent", {1280, 1024}, {2, {45, 116, 1190, 792}}},
        FitCase{"Screen1366x768", {1366, 768}, {0, {106, 0, 1153, 768}}},
        FitCase{"Screen3840x2160Down92Percent", {3840, 2160}, {5, {432, 90, 2975, 1980}}},
        FitCase{"WideLimitedByHeight", {3000, 800}, {2, {905, 4, 1190, 792}}},
        FitCase{"TallLimitedByWidth", {1800, 3000}, {3, {7, 906, 1785, 1188}}},
        FitCase{"Across595Of661IsWhole", {661, 1000}, {1, {33, 302, 595, 396}}},
        FitCase{"Across595Of662IsNot", {662, 1000}, {0, {0, 280, 662, 440}}},
        FitCase{"Down396Of440IsWhole", {1000, 440}, {1, {202, 22, 595, 396}}},
        FitCase{"Down396Of441IsNot", {1000, 441}, {0, {169, 0, 662, 441}}},
        FitCase{"Square", {1000, 1000}, {0, {0, 167, 1000, 665}}},
        FitCase{"SmallerThanThePicture", {300, 200}, {0, {0, 0, 300, 199}}},
        FitCase{"Tiny", {6, 4}, {0, {0, 0, 6, 3}}},
        FitCase{"NoRoom", {0, 0}, {}}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// For 3840 x 2160 the limit is 3456 x 1944: five times the picture is 1980 high, too much, so the
// answer is 4, where FitPicture takes 5 for a window of that size.
TEST(AutoScale, IsTheLargestWhoseWindowFitsIn90PercentOfTheUsableArea) {
    EXPECT_EQ(AutoScale({595, 396}, {1920, 1080}), 2);
    EXPECT_EQ(AutoScale({595, 396}, {1920, 1040}), 2);
    EXPECT_EQ(AutoScale({595, 396}, {3840, 2160}), 4);
    EXPECT_EQ(AutoScale({595, 396}, {1322, 1000}), 1) << "1190 is just over 90 % of 1322";
    EXPECT_EQ(AutoScale({595, 396}, {1323, 1000}), 2);
    EXPECT_EQ(AutoScale({595, 396}, {640, 480}), 1) << "at least 1";
}

// Across, (1920 - 1190) / 2 = 365; down, 40 + (1040 - 792) / 2 = 164. A height of 1188 would give
// 40 - 74 = -34, which is held at the area's top, 40.
TEST(PlaceWindow, CentresInTheUsableAreaButNeverAboveOrLeftOfIt) {
    const Rect usable{0, 40, 1920, 1040};  // a panel along the top
    EXPECT_EQ(PlaceWindow({1190, 792}, usable), (WindowPlace{365, 164}));
    EXPECT_EQ(PlaceWindow({1785, 1188}, usable), (WindowPlace{67, 40})) << "taller than the area";
    EXPECT_EQ(PlaceWindow({2380, 1584}, usable), (WindowPlace{0, 40})) << "larger both ways";
}

}  // namespace
}  // namespace platform::window
