#include "assets/png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/pixels.h"
#include "tests/support/png.h"

namespace {

struct PngCase {
    const char* name;
    int width;
    int height;
};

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

class PngWriterTest : public testing::TestWithParam<PngCase> {};

TEST_P(PngWriterTest, DecodesToThePixelsGivenAlphaIncluded) {
    const PngCase& c = GetParam();
    const assets::RgbaImage image = Patterned(c.width, c.height);
    const test_support::TempDir dir;
    const std::string path = dir.WriteFile("image.png", assets::EncodePng(image));

    const std::optional<test_support::Screenshot> read = test_support::ReadPngWithAlpha(path);

    ASSERT_TRUE(read.has_value()) << "libpng cannot read the file";
    EXPECT_EQ(read->width, c.width);
    EXPECT_EQ(read->height, c.height);
    EXPECT_EQ(read->pixels, image.pixels);
}

// A row is a filter byte and four bytes a pixel, and a stored block holds at most 65535 bytes:
// 64 x 255 fills one block exactly, 64 x 256 spills into a second.
INSTANTIATE_TEST_SUITE_P(Sizes, PngWriterTest,
                         testing::Values(PngCase{"one_pixel", 1, 1}, PngCase{"small", 4, 3},
                                         PngCase{"one_full_block", 64, 255},
                                         PngCase{"one_byte_over_a_block", 64, 256},
                                         PngCase{"many_blocks", 300, 200}),
                         [](const auto& info) { return test_support::ParamName(info.param.name); });

}  // namespace
