#include "assets/png_writer.h"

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

// Every channel differs from its neighbours', and the alpha runs through 0, partial and 255.
assets::RgbaImage Patterned(int width, int height) {
    assets::RgbaImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 24 |
                                   static_cast<std::uint32_t>(x & 0xFF) << 16 |
                                   static_cast<std::uint32_t>(y & 0xFF) << 8 |
                                   static_cast<std::uint32_t>((x ^ y) & 0xFF));
    return image;
}

assets::RgbaImage OneColour(int width, int height, std::uint32_t argb) {
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb)};
}

// Each pixel of the image as a square of side by side pixels.
assets::RgbaImage Enlarged(const assets::RgbaImage& image, int side) {
    assets::RgbaImage large{image.width * side, image.height * side, {}};
    for (int y = 0; y < large.height; ++y)
        for (int x = 0; x < large.width; ++x)
            large.pixels.push_back(image.pixels[static_cast<std::size_t>(y / side) * image.width + x / side]);
    return large;
}

// The first row again in each row below it.
assets::RgbaImage RowRepeated(int width, int height) {
    assets::RgbaImage image = Patterned(width, height);
    for (std::size_t i = static_cast<std::size_t>(width); i < image.pixels.size(); ++i)
        image.pixels[i] = image.pixels[i % static_cast<std::size_t>(width)];
    return image;
}

struct PngCase {
    const char* name;
    assets::RgbaImage image;
};

void PrintTo(const PngCase& c, std::ostream* out) { *out << c.name; }

class PngWriterTest : public testing::TestWithParam<PngCase> {};

TEST_P(PngWriterTest, DecodesToThePixelsGivenAlphaIncluded) {
    const assets::RgbaImage& image = GetParam().image;
    const test_support::TempDir dir;
    const std::string path = dir.WriteFile("image.png", assets::EncodePng(image));

    const std::optional<test_support::Screenshot> read = test_support::ReadPngWithAlpha(path);

    ASSERT_TRUE(read.has_value()) << "libpng cannot read the file";
    EXPECT_EQ(read->width, image.width);
    EXPECT_EQ(read->height, image.height);
    EXPECT_EQ(read->pixels, image.pixels);
}

// A row is a filter byte and four bytes a pixel; a match is at most 258 bytes long, and looks back
// one pixel or one row, but no further than 32768 bytes (a row of 8191 pixels and its filter byte).
INSTANTIATE_TEST_SUITE_P(
    Images, PngWriterTest,
    testing::Values(PngCase{"one_pixel", Patterned(1, 1)},
                    PngCase{"distinct_pixels_in_rows_longer_than_a_match", Patterned(300, 200)},
                    PngCase{"a_run_longer_than_a_match", OneColour(200, 2, 0x80FF4020u)},
                    PngCase{"rows_as_the_row_above", RowRepeated(100, 4)},
                    PngCase{"rows_as_the_row_above_at_the_window_edge", RowRepeated(8191, 2)},
                    PngCase{"rows_as_the_row_above_past_the_window", RowRepeated(8192, 2)},
                    PngCase{"enlarged_pixels", Enlarged(Patterned(5, 3), 24)}),
    [](const auto& info) { return test_support::ParamName(info.param.name); });

}  // namespace
