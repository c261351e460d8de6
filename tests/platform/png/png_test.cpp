/*
 * Encodes small images as PNG, writes them to a temporary directory and reads them back with the
 * test reader, expecting the same pixels. The generators below give images with distinct pixels, a
 * single colour or enlarged blocks, and the parameterized test takes each through both channel
 * layouts. A separate test gives sizes that do not fit their pixels and expects an empty result.
 */
#include "platform/png/png.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/pixels.h"
#include "tests/support/png.h"

namespace {

using platform::png::Channels;

// Pixels are 0xAARRGGBB, row by row from the top with no padding, so argb holds width * height of
// them.
struct Pixels {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> argb;
};

// Every channel differs from its neighbours', and the alpha runs through 0, partial and 255.
Pixels Patterned(std::int32_t width, std::int32_t height) {
    Pixels image{width, height, {}};
    // Pixel 1,0 has alpha 37, red 1, green 0 and blue 1, which gives 0x25010001. The alpha is made
    // unsigned before the shift, because a value of 128 or more shifted by 24 does not fit a
    // signed 32-bit integer.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            image.argb.push_back(static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 24 |
                                 static_cast<std::uint32_t>(x & 0xFF) << 16 |
                                 static_cast<std::uint32_t>(y & 0xFF) << 8 |
                                 static_cast<std::uint32_t>((x ^ y) & 0xFF));
    return image;
}

Pixels OneColour(std::int32_t width, std::int32_t height, std::uint32_t argb) {
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb)};
}

// Each pixel of the image as a square of side by side pixels, as an icon is drawn.
Pixels Enlarged(const Pixels& image, std::int32_t side) {
    Pixels large{image.width * side, image.height * side, {}};
    // Dividing by side maps each block back to its source pixel: with side 24, columns 24 to 47
    // all take source column 1.
    for (std::int32_t y = 0; y < large.height; ++y)
        for (std::int32_t x = 0; x < large.width; ++x)
            large.argb.push_back(image.argb[static_cast<std::size_t>(y / side) * image.width + x / side]);
    return large;
}

struct PngCase {
    const char* name;
    Pixels image;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name on a
// failure, not the bytes of the struct.
void PrintTo(const PngCase& c, std::ostream* out) { *out << c.name; }

class PngTest : public testing::TestWithParam<PngCase> {};

TEST_P(PngTest, DecodesToThePixelsGivenWithTheirAlphaOrWithout) {
    const Pixels& image = GetParam().image;
    const test_support::TempDir dir;
    for (const Channels channels : {Channels::Rgba, Channels::Rgb}) {
        const bool alpha = channels == Channels::Rgba;
        const std::string path = dir.WriteFile(
            "image.png", platform::png::Encode(image.width, image.height, image.argb, channels));

        const std::optional<test_support::Screenshot> read =
            alpha ? test_support::ReadPngWithAlpha(path) : test_support::ReadPng(path);

        ASSERT_TRUE(read.has_value()) << "the file cannot be read";
        EXPECT_EQ(read->width, image.width);
        EXPECT_EQ(read->height, image.height);
        std::vector<std::uint32_t> expected = image.argb;
        // An RGB file carries no alpha, and the plain reader is expected to leave the top byte 0.
        if (!alpha)
            for (std::uint32_t& pixel : expected) pixel &= 0x00FFFFFFu;
        EXPECT_EQ(read->pixels, expected) << (alpha ? "with alpha" : "without alpha");
    }
}

// Wider than high, so that rows and columns swapped show; runs and repeated rows as the icons
// and the tiled background have them.
INSTANTIATE_TEST_SUITE_P(
    Images, PngTest,
    testing::Values(PngCase{"one_pixel", Patterned(1, 1)},
                    PngCase{"distinct_pixels", Patterned(300, 200)},
                    PngCase{"one_colour", OneColour(200, 3, 0x80FF4020u)},
                    PngCase{"enlarged_pixels", Enlarged(Patterned(5, 3), 24)}),
    [](const auto& info) { return test_support::ParamName(info.param.name); });

TEST(Png, GivesNoFileForNoPixelsOrPixelsNotOfTheSize) {
    const std::vector<std::uint32_t> six(6, 0xFF000000u);
    // Negative width is -2 x -3, whose product is 6, just the number of pixels given, so comparing
    // the product with the count is not enough. No pixels matches its count too, 0 of 0, and must
    // still give no file. Too few needs 8 and has 6, too many needs 5.
    const struct {
        const char* name;
        std::int32_t width;
        std::int32_t height;
        std::size_t pixels;
    } cases[] = {{"no pixels", 0, 0, 0}, {"no rows", 6, 0, 6},  {"negative width", -2, -3, 6},
                 {"too few", 4, 2, 6},   {"too many", 1, 5, 6}};
    for (const auto& c : cases)
        EXPECT_TRUE(platform::png::Encode(c.width, c.height, std::span(six).first(c.pixels),
                                          Channels::Rgba)
                        .empty())
            << c.name;
}

}  // namespace
