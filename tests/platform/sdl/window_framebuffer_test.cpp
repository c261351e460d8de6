/*
 * Checks how pixels get from the host's 32-bit buffer into window surfaces of other formats, and
 * when a surface can hold the host's pixels directly. ConvertRects copies from a surface laid over
 * a grid to one prefilled with a known colour, and ReadBack turns the result into a grid again for
 * comparing. HoldsHostPixels is asked about surfaces of several formats, and about one that needs
 * locking. The surfaces are plain memory, so no window or video driver is involved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/pixel_buffer.h"
#include "platform/sdl/window_framebuffer.h"
#include "tests/support/pixels.h"

namespace platform::sdl {
namespace {

using test_support::Grid;

// The same colour that MakeSurface fills with, so the two must be changed together.
constexpr std::uint32_t kUntouched = 0x123456;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Gives an empty pointer when SDL cannot make the surface, so callers assert on it before use.
SurfacePtr MakeSurface(std::int32_t width, std::int32_t height, Uint32 format) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format),
                       &SDL_FreeSurface);
    // SDL_MapRGB packs the colour for the surface's own format, so it reads back as kUntouched
    // whatever the format is.
    if (surface) SDL_FillRect(surface.get(), nullptr,
                              SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
    return surface;
}

// A surface over the grid's pixels, as the backend keeps one over its buffer.
SurfacePtr SurfaceOver(Grid& grid) {
    // The surface borrows the grid's memory and freeing it leaves the pixels alone. The grid must
    // outlive it and its vector must not grow meanwhile, which is why tests declare the grid
    // first. The pitch is in bytes, four to a pixel.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(grid.pixels.data(), grid.width,
                                                         grid.height, 32, grid.width * 4,
                                                         SDL_PIXELFORMAT_XRGB8888),
                      &SDL_FreeSurface);
}

// The surface's pixels read back as 0x00RRGGBB.
Grid ReadBack(SDL_Surface& surface) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface.w) * surface.h);
    // SDL does the conversion back, so the check does not lean on the code under test.
    SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                      SDL_PIXELFORMAT_XRGB8888, pixels.data(), surface.w * 4);
    Grid grid{surface.w, surface.h, {}};
    for (std::uint32_t pixel : pixels) grid.pixels.push_back(pixel & 0x00FFFFFFu);
    return grid;
}

struct FormatCase {
    std::string name;
    Uint32 format;
};

class ConvertRectsTest : public testing::TestWithParam<FormatCase> {};

// A 5 x 4 source whose every pixel differs; two rectangles, the second partly outside.
TEST_P(ConvertRectsTest, WritesOnlyTheRectanglesInTheSurfacesFormat) {
    Grid source = test_support::PatternGrid(5, 4);
    SurfacePtr from = SurfaceOver(source);
    SurfacePtr to = MakeSurface(5, 4, GetParam().format);
    ASSERT_TRUE(from && to) << SDL_GetError();

    // The second rectangle covers columns 3 to 6 and rows -2 to 0. Inside the 5 x 4 surface, that
    // leaves columns 3 and 4 of row 0.
    const Rect rects[] = {{1, 1, 2, 2}, {3, -2, 4, 3}};
    ConvertRects(*from, *to, rects);

    Grid expected = test_support::SolidGrid(5, 4, kUntouched);
    for (std::int32_t y = 1; y <= 2; ++y)
        for (std::int32_t x = 1; x <= 2; ++x) expected.pixels[y * 5 + x] = source.at(x, y);
    for (std::int32_t x = 3; x <= 4; ++x) expected.pixels[x] = source.at(x, 0);
    EXPECT_EQ(ReadBack(*to), expected);
}

// The 24-bit formats also test the pitch: five pixels take 15 bytes, and SDL pads the row to 16.
// XRGB8888 is the case where source and target have the same layout.
INSTANTIATE_TEST_SUITE_P(Formats, ConvertRectsTest,
                         testing::Values(FormatCase{"XBGR8888", SDL_PIXELFORMAT_XBGR8888},
                                         FormatCase{"RGB24", SDL_PIXELFORMAT_RGB24},
                                         FormatCase{"BGR24", SDL_PIXELFORMAT_BGR24},
                                         FormatCase{"XRGB8888", SDL_PIXELFORMAT_XRGB8888}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             return info.param.name;
                         });

// The rectangle fits the source but not the 2 x 2 target, so it has to be clipped to both. The
// pixels are copied one to one, which leaves the top left quarter and no shrunken picture.
TEST(ConvertRects, StaysInsideASurfaceSmallerThanTheSource) {
    Grid source = test_support::PatternGrid(4, 4);
    SurfacePtr from = SurfaceOver(source);
    SurfacePtr to = MakeSurface(2, 2, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(from && to) << SDL_GetError();

    const Rect whole[] = {{0, 0, 4, 4}};
    ConvertRects(*from, *to, whole);

    EXPECT_EQ(ReadBack(*to), test_support::MakeGrid(2, 2, {source.at(0, 0), source.at(1, 0),
                                                           source.at(0, 1), source.at(1, 1)}));
}

struct HostPixelsCase {
    std::string name;
    Uint32 format;
    // Marks the surface as one that must be locked before its pixels are touched.
    bool rle;
    bool expected;
};

class HoldsHostPixelsTest : public testing::TestWithParam<HostPixelsCase> {};

TEST_P(HoldsHostPixelsTest, OnlyUnlockedXrgbWords) {
    SurfacePtr surface = MakeSurface(4, 3, GetParam().format);
    ASSERT_TRUE(surface) << SDL_GetError();
    // Sets the flag alone, without encoding any pixels; SDL_MUSTLOCK looks at just this flag.
    if (GetParam().rle) surface->flags |= SDL_RLEACCEL;  // as SDL marks an RLE-encoded surface
    EXPECT_EQ(HoldsHostPixels(*surface), GetParam().expected);
}

// ARGB8888 passes because red, green and blue sit in the same bits as in XRGB8888 and just the top
// byte differs. XBGR8888 has the right size but swaps red and blue, and the other two formats use
// fewer bytes per pixel.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, HoldsHostPixelsTest,
    testing::Values(HostPixelsCase{"XRGB8888", SDL_PIXELFORMAT_XRGB8888, false, true},
                    HostPixelsCase{"ARGB8888", SDL_PIXELFORMAT_ARGB8888, false, true},
                    HostPixelsCase{"XBGR8888", SDL_PIXELFORMAT_XBGR8888, false, false},
                    HostPixelsCase{"RGB565", SDL_PIXELFORMAT_RGB565, false, false},
                    HostPixelsCase{"RGB24", SDL_PIXELFORMAT_RGB24, false, false},
                    HostPixelsCase{"XRGB8888MustLock", SDL_PIXELFORMAT_XRGB8888, true, false}),
    [](const testing::TestParamInfo<HostPixelsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::sdl
