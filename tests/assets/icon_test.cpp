/*
 * Checks the icon drawing by turning rows of letters into a picture, drawing it at a given side
 * and turning the result back into letters. Both directions share ColourOf, which is what lets a
 * letter come back as itself and a failure show as two small letter pictures.
 */
#include "assets/icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/colour.h"

namespace {

// Pictures and icons as rows of letters: '.' is the key in a picture and transparent in an icon,
// each other letter an opaque colour of its own.
using Rows = std::vector<std::string>;

std::uint32_t ColourOf(char letter) { return 0x102030u * static_cast<std::uint32_t>(letter - 'a' + 1); }

assets::Picture PictureOf(const Rows& rows) {
    // The '.' pixels are left as BlankPicture made them. Every row must be as long as the first,
    // whose length sets the width.
    assets::Picture picture =
        assets::BlankPicture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != '.') picture.pixels[y * rows[y].size() + x] = ColourOf(rows[y][x]);
    return picture;
}

Rows RowsOf(const assets::RgbaImage& icon) {
    // A '?' survives where a pixel is neither zero nor an opaque letter colour, so a blended or
    // half-transparent pixel fails the comparison.
    Rows rows(static_cast<std::size_t>(icon.height), std::string(static_cast<std::size_t>(icon.width), '?'));
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const std::uint32_t pixel = icon.pixels[static_cast<std::size_t>(y * icon.width + x)];
            char& out = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (pixel == 0) out = '.';
            for (char letter = 'a'; letter <= 'p'; ++letter)
                if (pixel == (0xFF000000u | ColourOf(letter))) out = letter;
        }
    }
    return rows;
}

struct IconCase {
    const char* name;
    Rows picture;
    int side;
    Rows icon;
};

class IconTest : public testing::TestWithParam<IconCase> {};

TEST_P(IconTest, DrawsTheShapeScaledAndCentred) {
    const IconCase& c = GetParam();
    EXPECT_EQ(RowsOf(assets::DrawIcon(PictureOf(c.picture), c.side)), c.icon);
}

// In the first case the shape is 2 x 1 and 6 / 2 gives a factor of 3: it becomes 6 x 3, with one
// clear row above and two below. In the 3 x 3 case every second pixel is kept, which leaves 2 x 2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, IconTest,
    testing::Values(
        IconCase{"cut_to_its_bounds_and_grown", {"....", ".ab.", "...."}, 6,
                 {"......", "aaabbb", "aaabbb", "aaabbb", "......", "......"}},
        IconCase{"key_inside_the_bounds_stays_clear", {"a.", ".b"}, 4,
                 {"aa..", "aa..", "..bb", "..bb"}},
        IconCase{"grown_by_a_whole_factor_only", {"a", "b"}, 5,
                 {".aa..", ".aa..", ".bb..", ".bb..", "....."}},
        IconCase{"larger_than_the_icon_keeps_every_nth", {"abcd", "efgh", "ijkl", "mnop"}, 2,
                 {"ac", "ik"}},
        IconCase{"shrunk_by_a_factor_that_fits", {"abc", "def", "ghi"}, 2, {"ac", "gi"}},
        IconCase{"no_shape_is_all_clear", {"...", "..."}, 2, {"..", ".."}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
