/*
 * Checks clipping a rectangle to an area and filling one in a pixel buffer, through two tables of
 * named cases. The fill test works out its expected picture with ClipRect, so it relies on the
 * clip cases to show that ClipRect itself is right.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/gdi/pixel_buffer.h"
#include "tests/support/pixels.h"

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

// OverTheTopLeft spans x -3 to 2 and y -1 to 3, so 2 x 3 pixels remain from 0,0. Beyond comes back
// empty with x moved to the edge, 10. In FarLeftDoesNotWrap the right edge is INT32_MIN +
// 0x7FFFFFFF = -1, still left of the area, hence width 0.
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

struct FillCase {
    std::string name;
    Rect rect;
};

class FillTest : public testing::TestWithParam<FillCase> {};

// A 4 x 3 buffer whose rows lie 5 pixels apart: the fifth column is not the buffer's and must
// keep its pattern, as must every pixel outside the rectangle.
TEST_P(FillTest, SetsThePartOfTheRectangleOnTheBufferAndNothingElse) {
    constexpr std::uint32_t kFill = 0x00ABCDEF;
    test_support::Grid memory = test_support::PatternGrid(5, 3);
    test_support::Grid expected = memory;
    const Rect part = ClipRect(GetParam().rect, 4, 3);
    for (std::int32_t y = part.y; y < part.y + part.h; ++y)
        for (std::int32_t x = part.x; x < part.x + part.w; ++x) expected.pixels[y * 5 + x] = kFill;

    Fill({memory.pixels.data(), 4, 3, 5}, GetParam().rect, kFill);
    EXPECT_EQ(memory, expected);
}

// OverTheRightEdgeOnly covers columns 3 to 6, of which column 3 is the buffer's. A fill that
// clipped to the pitch instead of the width would also write column 4, and the comparison of the
// full 5 x 3 memory shows it.
INSTANTIATE_TEST_SUITE_P(
    Rects, FillTest,
    testing::Values(FillCase{"Whole", {0, 0, 4, 3}}, FillCase{"Inside", {1, 1, 2, 1}},
                    FillCase{"OverEveryEdge", {-2, -1, 9, 9}},
                    FillCase{"OverTheRightEdgeOnly", {3, 0, 4, 2}},
                    FillCase{"Outside", {4, 0, 2, 3}}, FillCase{"Empty", {1, 1, 0, 2}}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
