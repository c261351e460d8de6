/*
 * Covers the life of GDI objects: creating DCs and bitmaps, selecting, querying and deleting them,
 * and how dead or mismatched handles fail. Much of it turns on selection, since a DC's current
 * bitmap decides the format of compatible bitmaps and a selected bitmap can't be deleted. Tests
 * therefore put the stock bitmap back before they delete their own. The live-object count and the
 * forced creation failure check that nothing leaks.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi.h"
#include "platform/gdi/testing.h"
#include "platform/gdi/window_dc.h"

namespace {

using namespace platform;

// GetObjectA returns the number of bytes written, so a full record is the sign of success. On
// failure the record stays zeroed and the calling test goes on.
BITMAP Info(HGDIOBJ bitmap) {
    BITMAP record{};
    EXPECT_EQ(GetObjectA(bitmap, sizeof record, &record), int(sizeof record));
    return record;
}

HDC ScreenDc() { return GetDC(GetDesktopWindow()); }

TEST(GdiObjects, NewMemoryDcHoldsTheSharedOneBitStockBitmapAndDefaultColours) {
    const HDC a = CreateCompatibleDC(0);
    const HDC b = CreateCompatibleDC(ScreenDc());
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(GetBkColor(a), 0x00FFFFFFu);
    EXPECT_EQ(GetTextColor(a), 0x00000000u);

    const HBITMAP bitmap = CreateCompatibleBitmap(a, 2, 2);
    // SelectObject returns the bitmap it replaces, the way these tests get hold of the stock
    // bitmap.
    const HGDIOBJ stockA = SelectObject(a, bitmap);
    const HGDIOBJ stockB = SelectObject(b, CreateCompatibleBitmap(b, 2, 2));
    EXPECT_NE(stockA, 0u);
    EXPECT_EQ(stockA, stockB);
    const BITMAP stock = Info(stockA);
    EXPECT_EQ(stock.bmWidth, 1);
    EXPECT_EQ(stock.bmHeight, 1);
    EXPECT_EQ(stock.bmBitsPixel, 1);

    // Putting the stock bitmap back returns the test's own bitmap, now deselected and so free to
    // be deleted.
    DeleteObject(SelectObject(a, stockA));
    DeleteObject(SelectObject(b, stockB));
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(DeleteObject(b));
}

TEST(GdiObjects, CompatibleBitmapTakesTheFormatOfTheDc) {
    const HDC screen = ScreenDc();
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP colour = CreateCompatibleBitmap(screen, 3, 2);
    // The new memory DC still holds the one-bit stock bitmap, so the result is one-bit although
    // the DC was made from the screen.
    const HBITMAP mono = CreateCompatibleBitmap(dc, 3, 2);
    EXPECT_EQ(Info(colour).bmBitsPixel, 32);
    EXPECT_EQ(Info(mono).bmBitsPixel, 1);

    const HGDIOBJ stock = SelectObject(dc, colour);
    // The same call on the same DC now gives 32 bits, because a colour bitmap is selected.
    const HBITMAP likeColour = CreateCompatibleBitmap(dc, 1, 1);
    EXPECT_EQ(Info(likeColour).bmBitsPixel, 32);

    const BITMAP record = Info(colour);
    EXPECT_EQ(record.bmType, 0);
    EXPECT_EQ(record.bmWidth, 3);
    EXPECT_EQ(record.bmHeight, 2);
    // Three pixels of 4 bytes each.
    EXPECT_EQ(record.bmWidthBytes, 12);
    EXPECT_EQ(record.bmPlanes, 1);
    EXPECT_EQ(record.bmBits, 0u);
    EXPECT_GE(Info(mono).bmWidthBytes, 1);

    // `colour` must leave the DC first, or its deletion in the loop below would fail.
    SelectObject(dc, stock);
    for (HGDIOBJ obj : {HGDIOBJ(colour), HGDIOBJ(mono), HGDIOBJ(likeColour), HGDIOBJ(dc)})
        EXPECT_TRUE(DeleteObject(obj));
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), screen), 1);
}

TEST(GdiObjects, CompatibleBitmapSizes) {
    const HDC screen = ScreenDc();
    const HDC dc = CreateCompatibleDC(0);
    // A temporary bitmap is selected just to learn the stock handle; the next line puts the stock
    // bitmap back and deletes the temporary one.
    const HBITMAP stock = SelectObject(dc, CreateCompatibleBitmap(dc, 1, 1));
    DeleteObject(SelectObject(dc, stock));

    // A zero side yields the shared stock bitmap instead of a new object, so a caller may receive
    // a handle that DeleteObject refuses.
    EXPECT_EQ(CreateCompatibleBitmap(screen, 0, 5), stock);
    EXPECT_EQ(CreateCompatibleBitmap(screen, 5, 0), stock);
    EXPECT_FALSE(DeleteObject(stock));
    EXPECT_EQ(Info(stock).bmWidth, 1);

    // Negative sides count by their absolute value.
    const HBITMAP negative = CreateCompatibleBitmap(screen, -4, -3);
    EXPECT_EQ(Info(negative).bmWidth, 4);
    EXPECT_EQ(Info(negative).bmHeight, 3);

    // Limited by the memory a bitmap takes, not by the length of a side.
    const struct {
        bool mono;
        std::int32_t cx, cy;
        bool made;
    } cases[] = {
        {false, 1920, 1080, true},    {false, 40000, 1, true},     {false, 1, 40000, true},
        {false, 16385, 16, true},     {false, 8192, 8193, false},  {false, 16384, 16384, false},
        {false, INT32_MIN, 1, false}, {false, INT32_MAX, INT32_MAX, false},
        {true, 1 << 20, 4, true},     {true, 65536, 32769, false}, {true, INT32_MIN, 1, false},
    };
    // Colour takes 4 bytes a pixel, so 8192 x 8193 needs 268,468,224 bytes; one-bit 65536 x 32769
    // needs 268,443,648. Both are just over 256 MiB (268,435,456) and refused. INT32_MIN has no
    // positive 32-bit counterpart, and INT32_MAX squared times 4 doesn't fit a signed 64-bit
    // number.
    for (const auto& c : cases) {
        const HBITMAP bitmap = CreateCompatibleBitmap(c.mono ? dc : screen, c.cx, c.cy);
        EXPECT_EQ(bitmap != 0, c.made)
            << (c.mono ? "one-bit " : "colour ") << c.cx << " x " << c.cy;
        if (bitmap != 0) DeleteObject(bitmap);
    }
    DeleteObject(negative);
    DeleteObject(dc);
}

TEST(GdiObjects, NewBitmapsStartBlack) {
    const HDC dc = CreateCompatibleDC(0);
    for (HDC reference : {ScreenDc(), dc}) {
        const HBITMAP bitmap = CreateCompatibleBitmap(reference, 3, 3);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(dc, x, y), 0u);
        // `dc` is also the reference for the second pass and must hold the stock bitmap again by
        // then, or that pass would make another colour bitmap.
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteObject(dc);
}

TEST(GdiObjects, ABitmapIsSelectedIntoOneDcAtATime) {
    const HDC a = CreateCompatibleDC(0);
    const HDC b = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(a, 2, 2);
    const HGDIOBJ stock = SelectObject(a, bitmap);
    // A refused selection returns 0 and leaves the bitmap in `a`, as the next line confirms.
    EXPECT_EQ(SelectObject(b, bitmap), 0u);
    EXPECT_EQ(SelectObject(a, bitmap), bitmap);  // already there
    EXPECT_FALSE(DeleteObject(bitmap));          // still selected
    EXPECT_EQ(SelectObject(a, stock), bitmap);
    // `b` gives back the stock bitmap while `a` holds it too: the one-DC rule doesn't bind stock
    // bitmaps.
    EXPECT_EQ(SelectObject(b, bitmap), stock);  // free again
    EXPECT_TRUE(DeleteObject(b));               // leaves the bitmap alive, deselected
    EXPECT_EQ(Info(bitmap).bmWidth, 2);
    EXPECT_NE(SelectObject(a, bitmap), 0u);
    // The bitmap is still selected here. Deleting the DC releases it, so the next deletion
    // succeeds.
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiObjects, StaleAndWrongKindHandlesFailHarmlessly) {
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    const HDC deadDc = CreateCompatibleDC(0);
    const HBITMAP deadBitmap = CreateCompatibleBitmap(dc, 2, 2);
    DeleteObject(deadDc);
    DeleteObject(deadBitmap);
    const HDC reused = CreateCompatibleDC(0);  // may take a freed slot; the old handles stay dead

    BITMAP record{};
    // CreateCompatibleDC isn't tried in this loop, since 0 is a valid argument for it. CLR_INVALID
    // can't be mistaken for a colour, whose top byte is 0.
    for (Handle bad : {Handle(0), Handle(0xFFFFFFFF), deadDc, deadBitmap}) {
        EXPECT_EQ(CreateCompatibleBitmap(bad, 1, 1), 0u);
        EXPECT_EQ(SelectObject(bad, bitmap), 0u);
        EXPECT_EQ(SelectObject(dc, bad), 0u);
        EXPECT_FALSE(DeleteObject(bad));
        EXPECT_EQ(GetObjectA(bad, sizeof record, &record), 0);
        EXPECT_EQ(SetBkColor(bad, 0), CLR_INVALID);
        EXPECT_EQ(GetTextColor(bad), CLR_INVALID);
        EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
        EXPECT_FALSE(BitBlt(bad, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
        EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, bad, 0, 0, SRCCOPY));
    }
    // Wrong kinds: a DC where a bitmap belongs and the other way round.
    EXPECT_EQ(SelectObject(bitmap, bitmap), 0u);
    EXPECT_EQ(SelectObject(dc, reused), 0u);
    EXPECT_EQ(GetObjectA(dc, sizeof record, &record), 0);
    EXPECT_EQ(CreateCompatibleBitmap(bitmap, 1, 1), 0u);
    EXPECT_EQ(CreateCompatibleDC(bitmap), 0u);
    EXPECT_FALSE(BitBlt(bitmap, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    // The desktop window and the screen DC are live handles, yet DeleteObject refuses them.
    EXPECT_FALSE(DeleteObject(GetDesktopWindow()));
    EXPECT_FALSE(DeleteObject(ScreenDc()));
    EXPECT_EQ(GetDC(bitmap), 0u);
    // 23 bytes are too few for the record, and a null buffer has no room at all; both give 0
    // rather than a partial copy.
    EXPECT_EQ(GetObjectA(bitmap, 23, &record), 0);
    EXPECT_EQ(GetObjectA(bitmap, sizeof record, nullptr), 0);

    DeleteObject(reused);
    DeleteObject(bitmap);
    DeleteObject(dc);
}

TEST(GdiObjects, ColoursAreSetAndReturnThePreviousOne) {
    const HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(SetBkColor(dc, 0x0000FF00), 0x00FFFFFFu);
    EXPECT_EQ(SetBkColor(dc, 0x00123456), 0x0000FF00u);
    EXPECT_EQ(GetBkColor(dc), 0x00123456u);
    EXPECT_EQ(SetTextColor(dc, 0x00ABCDEF), 0x00000000u);
    EXPECT_EQ(GetTextColor(dc), 0x00ABCDEFu);
    DeleteObject(dc);
}

TEST(GdiObjects, LiveCountsExcludeStockObjectsAndIncludeWindowDcs) {
    const std::size_t before = LiveGdiObjects();
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(ScreenDc(), 2, 2);
    const HDC window = CreateWindowDC();
    // The memory DC, the bitmap and the window DC make three; the screen DC used as reference
    // isn't counted.
    EXPECT_EQ(LiveGdiObjects(), before + 3);
    CreateCompatibleBitmap(dc, 0, 0);  // the stock bitmap
    GetDC(GetDesktopWindow());
    EXPECT_EQ(LiveGdiObjects(), before + 3);
    SelectObject(dc, bitmap);
    // Deleting the DC doesn't delete the bitmap selected in it, so the bitmap and the window DC
    // remain.
    DeleteObject(dc);
    EXPECT_EQ(LiveGdiObjects(), before + 2);
    DeleteObject(bitmap);
    EXPECT_TRUE(DeleteWindowDC(window));
    // A second deletion fails and must not lower the count again.
    EXPECT_FALSE(DeleteWindowDC(window));
    EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(GdiObjects, FailNextCreationFailsOneCallAfterTheSkippedOnes) {
    const std::size_t before = LiveGdiObjects();
    // The argument is the number of creating calls to let through before one fails.
    FailNextCreation(2);
    const HDC first = CreateCompatibleDC(0);
    const HBITMAP second = CreateCompatibleBitmap(first, 2, 2);
    // A zero size would only return the stock bitmap, yet the call still counts and takes the
    // failure.
    EXPECT_EQ(CreateCompatibleBitmap(first, 0, 0), 0u);  // the third creating call
    // The failure is used up by one call, so this one succeeds.
    const HDC fourth = CreateCompatibleDC(0);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(fourth, 0u);

    FailNextCreation();
    EXPECT_EQ(CreateCompatibleDC(0), 0u);
    const HBITMAP afterFailure = CreateCompatibleBitmap(first, 1, 1);
    EXPECT_NE(afterFailure, 0u);

    FailNextCreation();
    // Cancels a failure that no call has taken yet; otherwise `fifth` would be 0.
    ClearCreationFailure();
    const HDC fifth = CreateCompatibleDC(0);
    EXPECT_NE(fifth, 0u);

    for (HGDIOBJ obj : {fifth, fourth, first, second, afterFailure}) EXPECT_TRUE(DeleteObject(obj));
    EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(GdiObjects, ScreenDcComesFromTheDesktopWindow) {
    const Handle desktop = GetDesktopWindow();
    EXPECT_NE(desktop, 0u);
    const HDC screen = GetDC(desktop);
    EXPECT_NE(screen, 0u);
    EXPECT_EQ(GetBkColor(screen), 0x00FFFFFFu);
    EXPECT_EQ(ReleaseDC(desktop, screen), 1);
    const HDC memory = CreateCompatibleDC(0);
    // ReleaseDC refuses a memory DC and leaves it alive, so it still has to be deleted.
    EXPECT_EQ(ReleaseDC(desktop, memory), 0);
    DeleteObject(memory);
}

}  // namespace
