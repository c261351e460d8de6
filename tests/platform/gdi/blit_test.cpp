/*
 * Checks BitBlt and the single-pixel calls against small grids of known colours. A test fills
 * in-memory surfaces, draws between their DCs and compares the whole destination, so a pixel
 * changed outside the target rectangle fails too. One table covers the raster operations for the
 * four pairings of colour and one-bit bitmaps; another covers clipping and is run for the same
 * pairings. The remaining tests set DC colours by hand or cover overlap, unknown operation codes
 * and coordinates outside the bitmap.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi.h"
#include "tests/support/memory_surface.h"
#include "tests/support/pixels.h"

namespace {

using namespace platform;
using test_support::MemorySurface;
using test_support::Grid;
using test_support::MakeGrid;
using test_support::PatternGrid;

// A COLORREF keeps red in its low byte (0x00BBGGRR), the reverse of the 0x00RRGGBB used for bitmap
// files.
constexpr COLORREF W = 0x00FFFFFF;
constexpr COLORREF K = 0x00000000;
constexpr COLORREF Red = 0x000000FF;
constexpr COLORREF Green = 0x0000FF00;
constexpr COLORREF Blue = 0x00FF0000;

// One-bit grids are also written as colours: K for a 0 bit and W for a 1 bit.
struct RopCase {
    std::string name;
    bool dstMono, srcMono;
    std::uint32_t rop;
    Grid dst, src, expected;  // 4 x 1
};

Grid Row(std::initializer_list<COLORREF> pixels) { return MakeGrid(4, 1, pixels); }

// The values mix set and clear bits so that the operations give different results. D0 with S0: OR
// gives 0x00EE0FAF, AND 0x0088000A and XOR 0x00660FA5. S1 and S2 add the all-clear and all-set
// operands.
constexpr COLORREF D0 = 0x00CC00AA, D1 = 0x0033FF55, D2 = 0x00F0F0F0, D3 = 0x000F0F0F;
constexpr COLORREF S0 = 0x00AA0F0F, S1 = 0x00000000, S2 = 0x00FFFFFF, S3 = 0x00123456;

// Colour to colour is bitwise; one-bit operands are the truth table (dst 0011 by src 0101);
// colour to one-bit takes the source's white as 1; one-bit to colour makes 1 white, 0 black.
const RopCase kRopCases[] = {
    {"ColourCopy", false, false, SRCCOPY, Row({D0, D1, D2, D3}), Row({S0, S1, S2, S3}),
     Row({S0, S1, S2, S3})},
    {"ColourPaint", false, false, SRCPAINT, Row({D0, D1, D2, D3}), Row({S0, S1, S2, S3}),
     Row({D0 | S0, D1 | S1, D2 | S2, D3 | S3})},
    {"ColourAnd", false, false, SRCAND, Row({D0, D1, D2, D3}), Row({S0, S1, S2, S3}),
     Row({D0 & S0, D1 & S1, D2 & S2, D3 & S3})},
    {"ColourInvert", false, false, SRCINVERT, Row({D0, D1, D2, D3}), Row({S0, S1, S2, S3}),
     Row({D0 ^ S0, D1 ^ S1, D2 ^ S2, D3 ^ S3})},
    {"ColourWhiteness", false, false, WHITENESS, Row({D0, D1, D2, D3}), Row({S0, S1, S2, S3}),
     Row({W, W, W, W})},
    {"MonoCopy", true, true, SRCCOPY, Row({K, K, W, W}), Row({K, W, K, W}), Row({K, W, K, W})},
    {"MonoPaint", true, true, SRCPAINT, Row({K, K, W, W}), Row({K, W, K, W}), Row({K, W, W, W})},
    {"MonoAnd", true, true, SRCAND, Row({K, K, W, W}), Row({K, W, K, W}), Row({K, K, K, W})},
    {"MonoInvert", true, true, SRCINVERT, Row({K, K, W, W}), Row({K, W, K, W}), Row({K, W, W, K})},
    {"MonoWhiteness", true, true, WHITENESS, Row({K, K, W, W}), Row({K, W, K, W}),
     Row({W, W, W, W})},
    {"ColourToMonoCopy", true, false, SRCCOPY, Row({K, K, W, W}), Row({S3, W, Red, W}),
     Row({K, W, K, W})},
    {"ColourToMonoPaint", true, false, SRCPAINT, Row({K, K, W, W}), Row({S3, W, Red, W}),
     Row({K, W, W, W})},
    {"ColourToMonoAnd", true, false, SRCAND, Row({K, K, W, W}), Row({S3, W, Red, W}),
     Row({K, K, K, W})},
    {"ColourToMonoInvert", true, false, SRCINVERT, Row({K, K, W, W}), Row({S3, W, Red, W}),
     Row({K, W, W, K})},
    {"ColourToMonoWhiteness", true, false, WHITENESS, Row({K, K, W, W}), Row({S3, W, Red, W}),
     Row({W, W, W, W})},
    {"MonoToColourCopy", false, true, SRCCOPY, Row({D0, D1, D2, D3}), Row({K, W, K, W}),
     Row({K, W, K, W})},
    {"MonoToColourPaint", false, true, SRCPAINT, Row({D0, D1, D2, D3}), Row({K, W, K, W}),
     Row({D0, W, D2, W})},
    {"MonoToColourAnd", false, true, SRCAND, Row({D0, D1, D2, D3}), Row({K, W, K, W}),
     Row({K, D1, K, D3})},
    {"MonoToColourInvert", false, true, SRCINVERT, Row({D0, D1, D2, D3}), Row({K, W, K, W}),
     Row({D0, D1 ^ W, D2, D3 ^ W})},
    {"MonoToColourWhiteness", false, true, WHITENESS, Row({D0, D1, D2, D3}), Row({K, W, K, W}),
     Row({W, W, W, W})},
};

class RasterOperation : public testing::TestWithParam<RopCase> {};

TEST_P(RasterOperation, GivesThePixelsOfItsRule) {
    const RopCase& c = GetParam();
    MemorySurface dst(c.dstMono, c.dst);
    MemorySurface src(c.srcMono, c.src);
    // Confirms that the destination holds its starting pixels; otherwise an expected result could
    // come from a bad fill rather than from the operation.
    ASSERT_EQ(dst.pixels(), c.dst);
    // No colours are set on either DC, so the conversion rows of the table rest on the defaults,
    // white background and black text.
    EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, c.rop));
    EXPECT_EQ(dst.pixels(), c.expected);
}

// The names go to GoogleTest unchanged, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(EachFormatPair, RasterOperation, testing::ValuesIn(kRopCases),
                         [](const auto& info) { return info.param.name; });

TEST(Conversion, ColourToMonoUsesTheSourceBackgroundColour) {
    MemorySurface src(false, Row({Red, Green, W, Green}));
    MemorySurface dst(true, 4, 1);
    SetBkColor(dst.dc(), Red);  // the destination's colours take no part
    // Only pixels equal to this colour become 1. White in the source is therefore 0 here, and the
    // destination's Red, if it were used, would give W K K K instead.
    SetBkColor(src.dc(), Green);
    BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(dst.pixels(), Row({K, W, K, W}));
}

TEST(Conversion, MonoToColourUsesTheDestinationColours) {
    MemorySurface src(true, Row({K, W, W, K}));
    MemorySurface dst(false, 4, 1);
    SetBkColor(src.dc(), Red);  // the source's colours take no part
    SetTextColor(src.dc(), Red);
    // A 1 bit takes the background colour and a 0 bit the text colour, so K W W K becomes Blue
    // Green Green Blue.
    SetBkColor(dst.dc(), Green);
    SetTextColor(dst.dc(), Blue);
    BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(dst.pixels(), Row({Blue, Green, Green, Blue}));
}

TEST(Conversion, MonoToMonoIgnoresEveryColour) {
    MemorySurface src(true, Row({K, W, W, K}));
    MemorySurface dst(true, 4, 1);
    for (HDC dc : {src.dc(), dst.dc()}) {
        SetBkColor(dc, Red);
        SetTextColor(dc, Green);
    }
    BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(dst.pixels(), Row({K, W, W, K}));
}

// A 4 x 3 destination and a 3 x 2 source, both patterned; `copied` is the rectangle that must
// change, in destination coordinates, with the source corner it comes from.
struct ClipCase {
    // The first six numbers are BitBlt's arguments: destination corner, size, source corner. A
    // `copied` of zero size means that nothing may change.
    std::string name;
    std::int32_t x, y, w, h, x1, y1;
    struct {
        std::int32_t dx, dy, sx, sy, w, h;
    } copied;
};

// Cutting one side moves the other bitmap's corner too. DestinationLeft covers columns -1 to 1;
// dropping -1 starts the source at column 1 with 2 columns left. SourceLeft reads columns -2 to 0,
// so only source column 0 lands, at destination column 2. A negative size runs back from the given
// corner and includes it: x = 2 with w = -2 covers columns 1 and 2. The last two cases overflow
// 32-bit arithmetic, in x + w or in negating INT32_MIN.
const ClipCase kClipCases[] = {
    {"Inside", 1, 1, 2, 1, 0, 1, {1, 1, 0, 1, 2, 1}},
    {"DestinationLeft", -1, 0, 3, 2, 0, 0, {0, 0, 1, 0, 2, 2}},
    {"DestinationTop", 0, -1, 3, 2, 0, 0, {0, 0, 0, 1, 3, 1}},
    {"DestinationRight", 2, 0, 3, 2, 0, 0, {2, 0, 0, 0, 2, 2}},
    {"DestinationBottom", 0, 2, 3, 2, 0, 0, {0, 2, 0, 0, 3, 1}},
    {"SourceLeft", 0, 0, 3, 2, -2, 0, {2, 0, 0, 0, 1, 2}},
    {"SourceTop", 0, 0, 3, 2, 0, -1, {0, 1, 0, 0, 3, 1}},
    {"SourceRight", 0, 0, 4, 2, 1, 0, {0, 0, 1, 0, 2, 2}},
    {"SourceBottom", 0, 0, 3, 3, 0, 1, {0, 0, 0, 1, 3, 1}},
    {"NegativeWidth", 2, 0, -2, 1, 2, 1, {1, 0, 1, 1, 2, 1}},
    {"NegativeHeight", 0, 2, 2, -2, 1, 1, {0, 1, 1, 0, 2, 2}},
    {"NegativeBothClipped", 0, 0, -3, -3, 1, 1, {0, 0, 1, 1, 1, 1}},
    {"ZeroWidth", 0, 0, 0, 2, 0, 0, {0, 0, 0, 0, 0, 0}},
    {"ZeroHeight", 0, 0, 2, 0, 0, 0, {0, 0, 0, 0, 0, 0}},
    {"WhollyOutsideDestination", 4, 0, 3, 2, 0, 0, {0, 0, 0, 0, 0, 0}},
    {"WhollyOutsideSource", 0, 0, 3, 2, 3, 0, {0, 0, 0, 0, 0, 0}},
    {"FarCoordinates", INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, 0,
     {0, 0, 0, 0, 0, 0}},
    {"HugeNegativeSize", 1, 1, INT32_MIN, INT32_MIN, 1, 1, {0, 0, 0, 0, 2, 2}},
};

class Clipping : public testing::TestWithParam<std::tuple<ClipCase, bool, bool>> {};

TEST_P(Clipping, ChangesOnlyTheOverlapOfBothBitmaps) {
    const auto& [c, dstMono, srcMono] = GetParam();
    // One-bit destinations get a checkerboard; every third source pixel is white, so that a
    // colour source gives both bits.
    Grid dstGrid = PatternGrid(4, 3, 0x10);
    Grid srcGrid = PatternGrid(3, 2, 0x20);
    for (std::size_t i = 0; i < dstGrid.pixels.size(); ++i)
        if (dstMono) dstGrid.pixels[i] = (i % 2) ? W : K;
    // The source is 3 wide, so i % 3 == 0 is its left column. A one-bit source gets black
    // elsewhere, while a colour source keeps its pattern there.
    for (std::size_t i = 0; i < srcGrid.pixels.size(); ++i)
        if (i % 3 == 0 || srcMono) srcGrid.pixels[i] = (i % 3) ? K : W;
    MemorySurface dst(dstMono, dstGrid);
    MemorySurface src(srcMono, srcGrid);
    // The expectation is built from what the surface reports, read before the blit.
    const Grid srcRead = src.pixels();
    // The colours a source pixel turns into at the destination. (A lambda cannot capture a
    // structured binding in clang 14, hence the copy.)
    const bool toMono = dstMono && !srcMono;
    // Colour to one-bit tests for white because the source DC keeps its default background.
    // One-bit to colour needs no change: black and white are also the default text and background
    // colours.
    const auto converted = [toMono](COLORREF s) {
        if (toMono) return s == W ? W : K;
        return s;
    };
    // Starting from the untouched destination makes each pixel outside `copied` part of the check.
    // With a zero size the loops below change nothing.
    Grid expected = dst.pixels();
    for (std::int32_t y = 0; y < c.copied.h; ++y)
        for (std::int32_t x = 0; x < c.copied.w; ++x)
            expected.pixels[(c.copied.dy + y) * 4 + c.copied.dx + x] =
                converted(srcRead.at(c.copied.sx + x, c.copied.sy + y));

    // Success is expected even when the rectangle is empty or lies wholly outside a bitmap:
    // drawing nothing isn't an error.
    EXPECT_TRUE(BitBlt(dst.dc(), c.x, c.y, c.w, c.h, src.dc(), c.x1, c.y1, SRCCOPY));
    EXPECT_EQ(dst.pixels(), expected);
}

INSTANTIATE_TEST_SUITE_P(AllSides, Clipping,
                         testing::Combine(testing::ValuesIn(kClipCases), testing::Bool(),
                                          testing::Bool()),
                         [](const auto& info) {
                             // Each of the 18 cases runs for 2 x 2 format pairs, 72 tests in all,
                             // named for example Inside_MonoDst_ColourSrc.
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) ? "_MonoDst" : "_ColourDst") +
                                    (std::get<2>(info.param) ? "_MonoSrc" : "_ColourSrc");
                         });

TEST(BitBltRules, WhitenessNeedsNoSourceAndClipsToTheDestination) {
    MemorySurface dst(false, PatternGrid(4, 3));
    Grid expected = dst.pixels();
    for (std::int32_t y = 1; y < 3; ++y)
        for (std::int32_t x = 0; x < 2; ++x) expected.pixels[y * 4 + x] = W;
    // The source DC is 0. Columns -5 to 1 clip to 0 and 1, and rows 1 to 9 clip to 1 and 2, which
    // are the four pixels whitened above.
    EXPECT_TRUE(BitBlt(dst.dc(), -5, 1, 7, 9, 0, 0, 0, WHITENESS));
    EXPECT_EQ(dst.pixels(), expected);
}

TEST(BitBltRules, UnknownRasterOperationDrawsNothingAndFails) {
    MemorySurface dst(false, PatternGrid(4, 3));
    MemorySurface src(false, PatternGrid(4, 3, 0x22));
    const Grid before = dst.pixels();
    // The whole code has to match: SRCCOPY + 1 is as unknown as 0. The single comparison after the
    // loop covers all four codes.
    for (std::uint32_t rop : {0u, 0x00BB0226u /* MERGEPAINT */, SRCCOPY + 1, 0xFFFFFFFFu})
        EXPECT_FALSE(BitBlt(dst.dc(), 0, 0, 4, 3, src.dc(), 0, 0, rop)) << std::hex << rop;
    EXPECT_EQ(dst.pixels(), before);
}

TEST(BitBltRules, OverlappingCopyWithinOneBitmapReadsTheSourceAsItWas) {
    for (bool mono : {false, true}) {
        Grid grid = PatternGrid(5, 4);
        if (mono)
            for (std::size_t i = 0; i < grid.pixels.size(); ++i) grid.pixels[i] = i % 3 ? K : W;
        MemorySurface surface(mono, grid);
        const Grid before = surface.pixels();
        Grid expected = before;
        // Expected pixels come from `before`, moved one right and one down.
        for (std::int32_t y = 0; y < 3; ++y)
            for (std::int32_t x = 0; x < 4; ++x)
                expected.pixels[(y + 1) * 5 + x + 1] = before.at(x, y);
        // Source and destination share a DC and overlap. Copying in place from the top left would
        // write (0,0) to (1,1) and then read that new value for (2,2), spreading one pixel down
        // the diagonal.
        BitBlt(surface.dc(), 1, 1, 4, 3, surface.dc(), 0, 0, SRCCOPY);
        EXPECT_EQ(surface.pixels(), expected) << (mono ? "one-bit" : "colour");
    }
}

TEST(Pixels, OutsideTheBitmapIsInvalid) {
    MemorySurface surface(false, 4, 3);
    // Each of the first four points is one step past a side of the 4 x 3 bitmap; the last has
    // extreme values on both axes. SetPixel must report failure the same way as GetPixel.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT32_MIN, INT32_MAX}}) {
        EXPECT_EQ(GetPixel(surface.dc(), x, y), CLR_INVALID);
        EXPECT_EQ(SetPixel(surface.dc(), x, y, Red), CLR_INVALID);
    }
    // The last valid corner, so the bounds aren't one too tight. On success SetPixel returns the
    // colour it stored.
    EXPECT_EQ(SetPixel(surface.dc(), 3, 2, 0x00123456), 0x00123456u);
    EXPECT_EQ(GetPixel(surface.dc(), 3, 2), 0x00123456u);
}

// By distance, a colour is nearer to white when its three channels add up to more than 382.5.
// 0x007F807F sums to 382 and gives black; 0x0080807F sums to 383 and gives white. SetPixel returns
// the colour stored, not the one asked for.
TEST(Pixels, OneBitSetPixelTakesTheNearerOfBlackAndWhite) {
    MemorySurface surface(true, 1, 1);
    const struct {
        COLORREF colour, set;
    } cases[] = {{W, W}, {K, K}, {Red, K}, {0x00808080, W}, {0x007F7F7F, K}, {0x007F807F, K},
                 {0x0080807F, W}, {0x00FFFF00, W}};
    for (const auto& c : cases) {
        EXPECT_EQ(SetPixel(surface.dc(), 0, 0, c.colour), c.set) << std::hex << c.colour;
        EXPECT_EQ(GetPixel(surface.dc(), 0, 0), c.set) << std::hex << c.colour;
    }
}

}  // namespace
