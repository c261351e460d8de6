#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/window/picture_scaler.h"
#include "tests/support/pixels.h"

namespace platform::window {
namespace {

using test_support::Grid;

constexpr std::uint32_t kUntouched = 0x123456;

PixelBuffer BufferOf(Grid& grid) {
    return {grid.pixels.data(), grid.width, grid.height, grid.width};
}

// The picture pixel under the centre of window pixel `at`, across or down, or -1 outside.
std::int32_t Under(std::int32_t at, std::int32_t start, std::int32_t shown, std::int32_t picture) {
    if (at < start || at >= start + shown) return -1;
    return static_cast<std::int32_t>(std::floor((at - start + 0.5) * picture / shown));
}

struct ScaleCase {
    std::string name;
    Size window;
    Rect rect;  // of the 5 x 4 picture
};

class PictureScalerTest : public testing::TestWithParam<ScaleCase> {};

// Against the model: a window pixel whose centre lies over a pixel of the rectangle shows it,
// and every other one is untouched.
TEST_P(PictureScalerTest, WritesEachWindowPixelUnderTheRectanglesPixelsAndNothingElse) {
    const ScaleCase& c = GetParam();
    Grid picture = test_support::PatternGrid(5, 4);
    Grid window = test_support::SolidGrid(c.window.width, c.window.height, kUntouched);
    PictureScaler scaler;
    scaler.Fit({5, 4}, c.window);

    const Rect written = scaler.Scale(BufferOf(picture), c.rect, BufferOf(window));

    const Rect& shown = scaler.Layout().shown;
    const Rect inPicture = ClipRect(c.rect, 5, 4);
    Grid expected = test_support::SolidGrid(c.window.width, c.window.height, kUntouched);
    std::int32_t left = window.width, top = window.height, right = 0, bottom = 0;
    for (std::int32_t y = 0; y < window.height; ++y)
        for (std::int32_t x = 0; x < window.width; ++x) {
            const std::int32_t px = Under(x, shown.x, shown.w, 5);
            const std::int32_t py = Under(y, shown.y, shown.h, 4);
            if (px < inPicture.x || py < inPicture.y || px >= inPicture.x + inPicture.w ||
                py >= inPicture.y + inPicture.h)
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

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureScalerTest,
    testing::Values(
        ScaleCase{"Scale1", {5, 4}, {1, 1, 3, 2}},
        ScaleCase{"Scale2", {10, 8}, {1, 1, 3, 2}},
        ScaleCase{"Scale3Whole", {15, 12}, {0, 0, 5, 4}},
        ScaleCase{"Scale4Centred", {22, 17}, {3, 2, 2, 2}},
        ScaleCase{"Scale5", {25, 20}, {2, 1, 3, 3}},
        ScaleCase{"RectPartlyOutsideThePicture", {10, 8}, {3, -2, 4, 4}},
        ScaleCase{"RectOutsideThePicture", {10, 8}, {5, 0, 2, 2}},
        // 11 x 9, 2.2 times the picture: pixels of 2 or 3 columns and rows.
        ScaleCase{"Between2And3Whole", {13, 9}, {0, 0, 5, 4}},
        ScaleCase{"Between2And3OnePixel", {13, 9}, {2, 1, 1, 1}},
        ScaleCase{"Between2And3RightEdge", {13, 9}, {4, 2, 3, 3}},
        // 7 x 5, 1.4 times: pixels of 1 or 2 columns.
        ScaleCase{"Between1And2", {7, 6}, {1, 1, 3, 2}},
        // 3 x 2: some pixels are under no window pixel's centre, and show nowhere.
        ScaleCase{"SmallerWhole", {3, 3}, {0, 0, 5, 4}},
        ScaleCase{"SmallerPixelShownNowhere", {3, 3}, {1, 0, 1, 1}},
        ScaleCase{"NoWindow", {0, 0}, {0, 0, 5, 4}}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

// The window system shows only the rectangles it is given: `screen` gets `written` of `window`.
void Show(const Grid& window, const Rect& written, Grid& screen) {
    for (std::int32_t y = written.y; y < written.y + written.h; ++y)
        for (std::int32_t x = written.x; x < written.x + written.w; ++x)
            screen.pixels[y * screen.width + x] = window.at(x, y);
}

// A picture changed and shown in small rectangles, one after another, ends on the screen as the
// whole picture shown at once: no seam and no stale pixel at a rectangle's edge. One scaler,
// fitted to each window in turn.
TEST(PictureScalerSequence, SmallRectanglesShowWhatTheWholePictureShows) {
    const Size windows[] = {{31, 21}, {37, 18}, {24, 16}, {12, 8}, {9, 7}, {17, 30}};
    PictureScaler scaler;
    for (const Size size : windows) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        Grid picture = test_support::PatternGrid(12, 8, 0x10);
        Grid window = test_support::SolidGrid(size.width, size.height, kUntouched);
        Grid screen = window;
        scaler.Fit({12, 8}, size);
        Show(window, scaler.Scale(BufferOf(picture), {0, 0, 12, 8}, BufferOf(window)), screen);

        const Grid changed = test_support::PatternGrid(12, 8, 0x20);
        // Rows 1 and 2 high in turn, rectangles 1, 2 and 3 wide in turn: every pixel once.
        for (std::int32_t y = 0, h = 1; y < 8; y += h, h = 3 - h)
            for (std::int32_t x = 0, w = 1; x < 12; x += w, w = w % 3 + 1) {
                const Rect rect{x, y, w, h};
                for (std::int32_t py = y; py < std::min(8, y + rect.h); ++py)
                    for (std::int32_t px = x; px < std::min(12, x + rect.w); ++px)
                        picture.pixels[py * 12 + px] = changed.at(px, py);
                Show(window, scaler.Scale(BufferOf(picture), rect, BufferOf(window)), screen);
            }

        Grid whole = test_support::SolidGrid(size.width, size.height, kUntouched);
        Grid wholeScreen = whole;
        Show(whole, scaler.Scale(BufferOf(picture), {0, 0, 12, 8}, BufferOf(whole)), wholeScreen);
        ASSERT_EQ(picture, changed);
        EXPECT_EQ(screen, wholeScreen);
    }
}

TEST(PictureScalerSequence, BuffersOfOtherSizesThanFittedAreLeftAlone) {
    Grid picture = test_support::PatternGrid(5, 4);
    Grid window = test_support::SolidGrid(13, 9, kUntouched);
    const Grid before = window;
    PictureScaler scaler;
    EXPECT_EQ(scaler.Scale(BufferOf(picture), {0, 0, 5, 4}, BufferOf(window)).w, 0) << "unfitted";
    scaler.Fit({5, 4}, {26, 18});
    EXPECT_EQ(scaler.Scale(BufferOf(picture), {0, 0, 5, 4}, BufferOf(window)).w, 0);
    EXPECT_EQ(window, before);
}

}  // namespace
}  // namespace platform::window
