/*
 * Checks the bitmap decoder, the header reader, the 24-bit encoder and the file reader against one
 * another. Tables of byte-built files drive two parameterized suites, one of files that must
 * decode and one of files that must be refused, and both run the header reader on the same bytes
 * as the decoder. The encoder is tested by its raw bytes and by decoding them again, and its
 * output then serves as the input for reading from disk.
 */
#include "platform/bmp/bmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/platform/bmp/bmp_cases.h"
#include "tests/support/pixels.h"

namespace {

using platform::bmp::Image;

// Prints pixels as six hex digits, one picture row to a line, so that a failed comparison can be
// read as a picture. The width must not be 0 when there are pixels, because it is the divisor that
// finds the row ends.
std::string Grid(std::int32_t width, const std::vector<std::uint32_t>& pixels) {
    std::ostringstream out;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        char cell[8];
        std::snprintf(cell, sizeof cell, "%06X", pixels[i]);
        out << cell << ((i + 1) % static_cast<std::size_t>(width) == 0 ? "\n" : " ");
    }
    return out.str();
}

// A refused image ends this function at the first assertion, before the optional is dereferenced,
// but the calling test goes on. The grids are built only when the pixels differ, as gtest
// evaluates the streamed message on failure alone.
void ExpectImage(const std::optional<Image>& image, std::int32_t width, std::int32_t height,
                 bool mono, const std::vector<std::uint32_t>& pixels) {
    ASSERT_TRUE(image.has_value()) << "refused";
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    EXPECT_EQ(image->mono, mono);
    EXPECT_EQ(image->pixels, pixels) << "expected:\n"
                                     << Grid(width, pixels) << "actual:\n"
                                     << Grid(image->width, image->pixels);
}

class BmpDecodes : public testing::TestWithParam<bmp_test::DecodeCase> {};

TEST_P(BmpDecodes, PixelForPixel) {
    const auto& c = GetParam();
    ExpectImage(platform::bmp::Decode(c.file), c.width, c.height, c.mono, c.pixels);
}

// The size and monochrome come from the headers alone: a file cut after kHeaderBytes states the
// same.
TEST_P(BmpDecodes, DimensionsFromTheFirstBytes) {
    const auto& c = GetParam();
    // A file shorter than kHeaderBytes is passed whole, so the span never reaches past the end of
    // its bytes.
    const std::span<const std::uint8_t> head(
        c.file.data(), std::min(c.file.size(), platform::bmp::kHeaderBytes));
    const auto size = platform::bmp::ReadDimensions(head);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, c.width);
    EXPECT_EQ(size->height, c.height);
    EXPECT_EQ(size->mono, c.mono);
}

// gtest wants unique names of letters, digits and underscores for parameters, hence ParamName
// between the case's free text and the suite.
INSTANTIATE_TEST_SUITE_P(Variants, BmpDecodes, testing::ValuesIn(bmp_test::DecodeCases()),
                         [](const auto& info) { return test_support::ParamName(info.param.name); });

class BmpRefuses : public testing::TestWithParam<bmp_test::MalformedCase> {};

TEST_P(BmpRefuses, MalformedFile) {
    EXPECT_FALSE(platform::bmp::Decode(GetParam().file).has_value());
}

// Sound headers state their size even when what follows them is wrong; others state none.
TEST_P(BmpRefuses, ButItsHeadersStateTheirSizeOnlyWhenSound) {
    const auto& c = GetParam();
    const auto size = platform::bmp::ReadDimensions(c.file);
    // Without a stated size the headers themselves are bad, and the return keeps the empty
    // optional from being dereferenced below.
    if (!c.statedSize) {
        EXPECT_FALSE(size.has_value()) << "a size from bad headers";
        return;
    }
    ASSERT_TRUE(size.has_value()) << "no size from sound headers";
    EXPECT_EQ(size->width, c.statedSize->width);
    EXPECT_EQ(size->height, c.statedSize->height);
}

INSTANTIATE_TEST_SUITE_P(Malformed, BmpRefuses, testing::ValuesIn(bmp_test::MalformedCases()),
                         [](const auto& info) { return test_support::ParamName(info.param.name); });

TEST(BmpDecode, AcceptsSidesUpToTheLimit) {
    using bmp_test::File;
    const std::int32_t side = platform::bmp::kMaxSide;
    // With colorsUsed left at 0 an 8-bit file has 256 palette entries, so the palette must be
    // full. Each zero byte in the pixel data then picks entry 0, which is R.
    const std::vector<std::uint32_t> palette = bmp_test::FullPalette({bmp_test::R}, 256);
    const auto wide = platform::bmp::Decode(
        File({.width = side, .bitCount = 8, .palette = palette}, bmp_test::Bytes(side, 0)));
    ExpectImage(wide, side, 1, false, std::vector<std::uint32_t>(side, bmp_test::R));
    // A negative height means rows stored top-down, and the decoded height must come out positive.
    // Rows one pixel wide still take 4 bytes, hence 4 * side bytes of data.
    const auto tall = platform::bmp::Decode(
        File({.height = -side, .bitCount = 8, .palette = palette}, bmp_test::Bytes(4 * side, 0)));
    ExpectImage(tall, 1, side, false, std::vector<std::uint32_t>(side, bmp_test::R));
}

// Gives neighbouring pixels different values in all three channels, so swapped channels or rows
// show: pixel 0 is 0x010203 and pixel 1 is 0x0B0D0F. Values stay within 24 bits for up to 26
// pixels; a larger picture would not survive a 24-bit round trip.
Image Patterned(std::int32_t width, std::int32_t height) {
    Image image{width, height, false, {}};
    for (std::int32_t i = 0; i < width * height; ++i)
        image.pixels.push_back(static_cast<std::uint32_t>(i) * 0x0A0B0C + 0x010203);
    return image;
}

TEST(BmpEncode24, WritesABottomUpFileThatDecodesBack) {
    const Image image = Patterned(3, 2);
    const bmp_test::Bytes file = platform::bmp::Encode24(image);
    ASSERT_EQ(file.size(), 14u + 40u + 2 * 12u);  // rows of 9 bytes padded to 12
    EXPECT_EQ(file[28], 24);  // bits per pixel
    EXPECT_EQ(file[22], 2);   // positive height: bottom-up
    // Pixels are kept top row first, so index 3 starts the second, bottom row of a picture 3 wide.
    // Its value 0x1F2327 must be stored first, at 14 + 40 = 54, as the bytes 27 23 1F.
    const std::uint32_t bottomLeft = image.pixels[3];
    EXPECT_EQ(bmp_test::Bytes(file.begin() + 54, file.begin() + 57),
              (bmp_test::Bytes{std::uint8_t(bottomLeft), std::uint8_t(bottomLeft >> 8),
                                std::uint8_t(bottomLeft >> 16)}));
    ExpectImage(platform::bmp::Decode(file), 3, 2, false, image.pixels);
}

TEST(BmpEncode24, RefusesAnInconsistentImage) {
    Image shortOfPixels = Patterned(3, 2);
    shortOfPixels.pixels.pop_back();
    EXPECT_TRUE(platform::bmp::Encode24(shortOfPixels).empty());
    // No pixels do match a size of 0 x 0, so this is refused for the size itself and not for a
    // wrong count.
    EXPECT_TRUE(platform::bmp::Encode24(Image{0, 0, false, {}}).empty());
}

class BmpReadFile : public testing::Test {
protected:
    test_support::TempDir dir_;
};

TEST_F(BmpReadFile, ReadsAPlainFile) {
    const Image image = Patterned(5, 3);
    const std::string path = dir_.WriteFile("five by three.bmp", platform::bmp::Encode24(image));
    ExpectImage(platform::bmp::ReadFile(path), 5, 3, false, image.pixels);
}

TEST_F(BmpReadFile, RefusesWhatIsNotAReadableBitmapFile) {
    const std::string good = dir_.WriteFile("good.bmp", platform::bmp::Encode24(Patterned(2, 2)));
    // The path with a NUL would open good.bmp if it were cut there as a C string, so it shows
    // whether the whole string is considered.
    const std::pair<const char*, std::string> paths[] = {
        {"missing file", test_support::Utf8(dir_.path() / "missing.bmp")},
        {"directory", test_support::Utf8(dir_.path())},
        {"empty path", ""},
        {"path with a NUL after a real file", good + std::string(1, '\0') + "x"},
        {"not a bitmap", dir_.WriteFile("text.bmp", {'h', 'e', 'l', 'l', 'o'})},
    };
    for (const auto& [name, path] : paths)
        EXPECT_FALSE(platform::bmp::ReadFile(path).has_value()) << name;
}

}  // namespace
