/*
 * Checks how ClipRect cuts a rectangle, given as x, y, width and height, down to an area 10 wide
 * and 8 high that starts at the origin.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/gdi/pixel_buffer.h"

namespace platform {
namespace {

struct ClipCase {
    std::string name;
    Rect rect;
    Rect expected;
};

class ClipRectTest : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipRectTest, KeepsThePartInsideTheArea) {
    const Rect got = ClipRect(GetParam().rect, 10, 8);
    EXPECT_EQ(got, GetParam().expected);
}

// OverTheTopLeft spans x -3 to 2 and y -1 to 3, so 2 x 3 pixels remain at the origin. In
// HugeSizeDoesNotWrap, 5 + 0x7FFFFFFF does not fit in 32 bits, so a wrapped right edge would turn
// negative and give an empty result.
INSTANTIATE_TEST_SUITE_P(
    Rects, ClipRectTest,
    testing::Values(ClipCase{"Inside", {2, 3, 4, 2}, {2, 3, 4, 2}},
                    ClipCase{"OverTheTopLeft", {-3, -1, 5, 4}, {0, 0, 2, 3}},
                    ClipCase{"OverTheBottomRight", {8, 6, 5, 5}, {8, 6, 2, 2}},
                    ClipCase{"Beyond", {12, 2, 3, 3}, {10, 2, 0, 3}},
                    ClipCase{"NegativeSizeIsEmpty", {3, 3, -2, 2}, {3, 3, 0, 2}},
                    ClipCase{"HugeSizeDoesNotWrap", {5, 5, 0x7FFFFFFF, 0x7FFFFFFF}, {5, 5, 5, 3}},
                    ClipCase{"FarLeftDoesNotWrap", {INT32_MIN, 0, 0x7FFFFFFF, 8}, {0, 0, 0, 8}}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
