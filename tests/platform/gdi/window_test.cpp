/*
 * Drives a window DC over a plain pixel array and checks both results of drawing: the stored
 * pixels and the list of clipped rectangles that DrawnRects returns. Memory surfaces serve as the
 * other end of the copies. The fixture's array has padding after each row, so a wrong row step or
 * a missed clip shows up as a changed value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/window_dc.h"
#include "tests/support/memory_surface.h"
#include "tests/support/pixels.h"
#include "tests/support/window_dc.h"

namespace {

using namespace platform;
using test_support::MemorySurface;
using test_support::Grid;
using test_support::PatternGrid;
using test_support::ReadGrid;

// A window DC over a 4 x 3 buffer whose rows are 6 pixels apart; the padding must stay untouched.
class WindowDc : public testing::Test {
protected:
    // The top byte is not zero, so no stored 0x00RRGGBB colour can be mistaken for padding.
    static constexpr std::uint32_t kPadding = 0xDEADBEEF;
    static std::vector<std::uint32_t> Buffer() {
        std::vector<std::uint32_t> buffer(6 * 3, kPadding);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) buffer[y * 6 + x] = 0;
        return buffer;
    }

    // The declaration order matters: dc and pixels are initialised from window, so it has to come
    // first. The tests read their results through pixels, which follows later drawing.
    test_support::WindowDc window{4, 3, Buffer(), 6};
    const HDC dc = window.dc();
    const std::vector<std::uint32_t>& pixels = window.stored();
};

TEST_F(WindowDc, DrawsIntoTheBufferAndRecordsTheClippedRectangles) {
    MemorySurface src(false, PatternGrid(3, 3));
    EXPECT_EQ(GetBkColor(dc), 0x00FFFFFFu);
    EXPECT_EQ(GetTextColor(dc), 0x00000000u);

    BitBlt(dc, 2, 1, 3, 3, src.dc(), 0, 0, SRCCOPY);  // clipped to 2 x 2
    BitBlt(dc, 9, 9, 2, 2, src.dc(), 0, 0, SRCCOPY);  // nothing drawn, nothing recorded
    // WHITENESS needs no source, hence the zero source DC. Columns -1 and 0 are asked for and only
    // column 0 lies inside, so the record is {0, 0, 1, 1}.
    BitBlt(dc, -1, 0, 2, 1, 0, 0, 0, WHITENESS);
    SetPixel(dc, 0, 2, 0x000000FF);
    // Four draws leave three entries, in drawing order, because the one wholly outside adds none.
    EXPECT_EQ(DrawnRects(dc), (std::vector<Rect>{{2, 1, 2, 2}, {0, 0, 1, 1}, {0, 2, 1, 1}}));

    // Row 1, column 2 is element 1 * 6 + 2 = 8 and takes the source's first pixel. The clipped
    // copy ends at row 2, column 3, which takes source pixel 1, 1.
    EXPECT_EQ(pixels[1 * 6 + 2], ToStored(test_support::PatternColour(0, 0)));
    EXPECT_EQ(pixels[2 * 6 + 3], ToStored(test_support::PatternColour(1, 1)));
    EXPECT_EQ(pixels[0], 0x00FFFFFFu);
    EXPECT_EQ(pixels[2 * 6], 0x00FF0000u);  // red, stored 0x00RRGGBB
    EXPECT_EQ(GetPixel(dc, 0, 2), 0x000000FFu);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(pixels[y * 6 + 4], kPadding);
        EXPECT_EQ(pixels[y * 6 + 5], kPadding);
    }
}

TEST_F(WindowDc, ClearingKeepsTheCapacitySoDrawingDoesNotAllocate) {
    MemorySurface src(false, 1, 1);
    for (int i = 0; i < 100; ++i) BitBlt(dc, 0, 0, 1, 1, src.dc(), 0, 0, SRCCOPY);
    const std::size_t capacity = DrawnRects(dc).capacity();
    const Rect* storage = DrawnRects(dc).data();
    ClearDrawnRects(dc);
    EXPECT_TRUE(DrawnRects(dc).empty());
    for (int i = 0; i < 100; ++i) BitBlt(dc, 0, 0, 1, 1, src.dc(), 0, 0, SRCCOPY);
    // An equal capacity and an unmoved data pointer together show that the second hundred entries
    // went into the storage the first hundred had grown.
    EXPECT_EQ(DrawnRects(dc).capacity(), capacity);
    EXPECT_EQ(DrawnRects(dc).data(), storage);
}

TEST_F(WindowDc, WithoutASurfaceNothingIsDrawnOrRead) {
    MemorySurface other(false, PatternGrid(4, 3));
    const Grid before = ReadGrid(other.dc(), 0, 0, 4, 3);
    // An empty surface detaches the buffer while the DC handle stays valid, so the calls below
    // must cope with a DC that has no pixels.
    AttachWindowPixels(dc, {});
    BitBlt(dc, 0, 0, 4, 3, other.dc(), 0, 0, WHITENESS);
    BitBlt(other.dc(), 0, 0, 4, 3, dc, 0, 0, SRCCOPY);
    EXPECT_TRUE(DrawnRects(dc).empty());
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(ReadGrid(other.dc(), 0, 0, 4, 3), before);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels[y * 6 + x], 0u);
}

TEST_F(WindowDc, IsASourceLikeAnyColourDc) {
    SetPixel(dc, 1, 0, 0x00123456);
    SetPixel(dc, 2, 0, 0x00FFFFFF);
    MemorySurface colour(false, 3, 1);
    MemorySurface mono(true, 3, 1);
    BitBlt(colour.dc(), 0, 0, 3, 1, dc, 0, 0, SRCCOPY);
    BitBlt(mono.dc(), 0, 0, 3, 1, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(ReadGrid(colour.dc(), 0, 0, 3, 1),
              test_support::MakeGrid(3, 1, {0, 0x00123456, 0x00FFFFFF}));
    // A copy from colour to monochrome turns pixels equal to the source DC's background colour
    // white and the rest black. The background is white by default, so 0x00123456 becomes black.
    EXPECT_EQ(ReadGrid(mono.dc(), 0, 0, 3, 1), test_support::MakeGrid(3, 1, {0, 0, 0x00FFFFFF}));
}

TEST_F(WindowDc, IsNotAMemoryDc) {
    MemorySurface src(false, 1, 1);
    // A bitmap can be selected into a memory DC only, and zero reports the refusal.
    EXPECT_EQ(SelectObject(dc, src.bitmap()), 0u);
    EXPECT_FALSE(DeleteObject(dc));
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);  // in the screen's format
    BITMAP record{};
    GetObjectA(bitmap, sizeof record, &record);
    EXPECT_EQ(record.bmBitsPixel, 32);
    DeleteObject(bitmap);
    // The reverse also holds: a memory DC is not deleted as a window DC, and its list of drawn
    // rectangles is empty.
    EXPECT_FALSE(DeleteWindowDC(src.dc()));
    EXPECT_TRUE(DrawnRects(src.dc()).empty());
}

}  // namespace
