/*
 * Checks LoadImageA from file to bitmap object, for colour files, one-bit files and failures. Load
 * gathers the handle, the object's description and its pixels, which the tests compare with the
 * picture written to disk. The tests delete what they load, and the failure test compares the
 * count of live objects before and after.
 */
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/gdi/testing.h"
#include "tests/platform/bmp/bmp_files.h"
#include "tests/support/bitmaps.h"
#include "tests/support/pixels.h"

namespace {

using namespace platform;
using test_support::Grid;
using test_support::MakeGrid;

struct Loaded {
    HBITMAP bitmap;
    BITMAP info;
    Grid pixels;
};

// On failure the handle is 0 and the description and grid stay empty, so a test must check the
// handle first. On success the caller owns the bitmap and has to delete it.
Loaded Load(const std::string& path) {
    Loaded loaded{LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), {}, {}};
    if (loaded.bitmap == 0) return loaded;
    GetObjectA(loaded.bitmap, sizeof loaded.info, &loaded.info);
    loaded.pixels = test_support::BitmapGrid(loaded.bitmap);
    return loaded;
}

TEST(LoadImage, AColourFileGivesAColourBitmapOfItsPixels) {
    const test_support::TempDir dir;
    const Grid grid = test_support::PatternGrid(3, 2);
    const Loaded loaded = Load(dir.WriteBitmap("colour.bmp", grid));
    ASSERT_NE(loaded.bitmap, 0u);
    EXPECT_EQ(loaded.info.bmBitsPixel, 32);
    EXPECT_EQ(loaded.pixels, grid);
    const PixelBuffer buffer = BitmapPixels(loaded.bitmap);
    EXPECT_EQ(buffer.width, 3);
    // Index 1 is the second pixel of the top row, so the buffer is top row first, in the form
    // ToStored gives.
    EXPECT_EQ(buffer.pixels[1], ToStored(grid.at(1, 0)));
    EXPECT_TRUE(DeleteObject(loaded.bitmap));
}

TEST(LoadImage, ABlackAndWhiteOneBitFileGivesAOneBitBitmap) {
    using namespace bmp_test;
    // The leftmost pixel is the highest bit: 010 gives K W K for the bottom row and 101 gives W K
    // W for the top.
    const Bytes file = File({.width = 3, .height = 2, .bitCount = 1, .palette = {K, W}},
                            Rows({{0b01000000}, {0b10100000}}));  // bottom row first
    const test_support::TempDir dir;
    const Loaded loaded = Load(dir.WriteFile("mono.bmp", file));
    ASSERT_NE(loaded.bitmap, 0u);
    EXPECT_EQ(loaded.info.bmBitsPixel, 1);
    EXPECT_EQ(loaded.pixels, MakeGrid(3, 2, {W, K, W, K, W, K}));
    // A one-bit bitmap offers no pixel buffer, so callers of BitmapPixels must be ready for null.
    EXPECT_EQ(BitmapPixels(loaded.bitmap).pixels, nullptr);
    EXPECT_TRUE(DeleteObject(loaded.bitmap));
}

TEST(LoadImage, FailsWithoutAnObject) {
    const std::size_t before = LiveGdiObjects();
    const test_support::TempDir dir;
    const std::string good = dir.WriteBitmap("good.bmp", test_support::PatternGrid(2, 2));
    const std::string missing = test_support::Utf8(dir.path() / "missing.bmp");
    EXPECT_EQ(LoadImageA(0, missing.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
    EXPECT_EQ(LoadImageA(0, dir.WriteFile("junk.bmp", {'B', 'M', 1, 2}).c_str(), IMAGE_BITMAP, 0,
                         0, LR_LOADFROMFILE), 0u);
    EXPECT_EQ(LoadImageA(0, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
    EXPECT_EQ(LoadImageA(0, good.c_str(), IMAGE_BITMAP, 0, 0, 0), 0u);  // not from a file
    // The same good file is used with the right flag, so the forced failure is the one thing that
    // can make this load fail.
    FailNextCreation();
    EXPECT_EQ(LoadImageA(0, good.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
    EXPECT_EQ(LiveGdiObjects(), before);
}

}  // namespace
