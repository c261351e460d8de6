/*
 * Checks that the window icon is cut from the first cell of the ship sheet and thinned evenly when
 * the cell is too large. A numbered sheet is kept as an already decoded picture under the path
 * `ShipIcon` is given, so no file is needed. The icon is then compared pixel by pixel with the
 * sheet, and its size with what `ShipIconSize` computes from the sheet's dimensions alone.
 */
#include "program/ship_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/assets.h"
#include "platform/gdi/decoded_pictures.h"
#include "platform/gdi/pixel_buffer.h"

// The window's icon from the checked ship sheet: the first cell, or every k-th pixel of it when
// it is larger than an icon may be.
namespace {

using program::kLargestIconSide;

constexpr std::uint32_t kTransparent = platform::ToStored(game::kTransparentColour);

struct IconCase {
    const char* name;
    std::int32_t cellWidth;
    std::int32_t cellHeight;
    std::int32_t step;  // the icon takes every step-th pixel of every step-th row
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }

class ShipIconTest : public testing::TestWithParam<IconCase> {};

// Every pixel of the sheet is distinct, and every seventh one transparent.
platform::bmp::Image NumberedSheet(std::int32_t width, std::int32_t height) {
    platform::bmp::Image sheet{width, height, false, {}};
    // Pixel i holds the number i, except 0, 7, 14 and so on, so a pixel taken from the wrong
    // column or row shows up as a wrong value.
    for (std::int32_t i = 0; i < width * height; ++i)
        sheet.pixels.push_back(i % 7 == 0 ? kTransparent : static_cast<std::uint32_t>(i));
    return sheet;
}

TEST_P(ShipIconTest, TakesEveryStepthPixelOfTheFirstCellItsTransparentColourLeftOut) {
    const IconCase& c = GetParam();
    const std::string folder = "/ship-icon-test";
    const std::int32_t sheetWidth = c.cellWidth * game::kShipSheet.cellsAcross;
    const platform::bmp::Image sheet = NumberedSheet(sheetWidth, c.cellHeight);
    platform::KeepDecodedPicture(game::PathIn(folder, game::kShipSheet), sheet);
    const platform::WindowIcon icon = program::ShipIcon(folder);
    // Every case uses the same path, so the sheet is taken out again before the next one keeps its
    // own.
    platform::TakeDecodedPicture(game::PathIn(folder, game::kShipSheet));

    // Rounds up, because pixel 0 is always taken: a cell 3 high with step 2 gives (3 + 1) / 2 = 2
    // rows, 0 and 2.
    const platform::Size size{(c.cellWidth + c.step - 1) / c.step,
                              (c.cellHeight + c.step - 1) / c.step};
    ASSERT_EQ(icon.size.width, size.width);
    ASSERT_EQ(icon.size.height, size.height);
    EXPECT_LE(std::max(size.width, size.height), kLargestIconSide);
    EXPECT_EQ(program::ShipIconSize({sheetWidth, c.cellHeight}).width, size.width);
    EXPECT_EQ(program::ShipIconSize({sheetWidth, c.cellHeight}).height, size.height);
    ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size.width) * size.height);
    for (std::int32_t y = 0; y < size.height; ++y) {
        for (std::int32_t x = 0; x < size.width; ++x) {
            // Rows are as long as the whole sheet, not the cell; x * step stays below the cell's
            // width, so only the first cell is read.
            const std::uint32_t cell = sheet.pixels[(y * c.step) * sheetWidth + x * c.step];
            // A transparent pixel becomes 0, and any other gets a top byte of FF: 5 becomes
            // 0xFF000005.
            const std::uint32_t expected = cell == kTransparent ? 0 : 0xFF000000 | cell;
            ASSERT_EQ(icon.pixels[y * size.width + x], expected) << "at " << x << ", " << y;
        }
    }
}

// With L as the largest side, the last cell is 2L + 1 high: step 2 would give (2L + 2) / 2 = L + 1
// rows, one too many, so the step must be 3.
INSTANTIATE_TEST_SUITE_P(
    Cells, ShipIconTest,
    testing::Values(IconCase{"as_large_as_an_icon", kLargestIconSide, 3, 1},
                    IconCase{"a_pixel_wider", kLargestIconSide + 1, 3, 2},
                    IconCase{"three_times_as_high_and_more", 2, 2 * kLargestIconSide + 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
