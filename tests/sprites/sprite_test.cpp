/*
 * Checks a sprite by the pixels, rectangles and positions it leaves behind. A stage with distinct
 * pixels is the source, and a target that starts with a value found nowhere on the stage shows
 * exactly which pixels a flush copied. Tests bind a sheet with SpriteData, call Create, then place
 * the sprite through TransparentDraw, since each draw turns the last drawn position into the
 * previous one. StageToScreen works from those two positions, so two draws are enough to set up a
 * flush. The last tests run the full frame cycle and compare the stage, the target and the live
 * object count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/gdi.h"
#include "platform/gdi/testing.h"
#include "platform/host.h"
#include "sprites/cSprite.h"
#include "sprites/cSpriteBitmaps.h"
#include "surfaces/mGDI.h"
#include "tests/support/host_errors.h"
#include "tests/support/pixels.h"
#include "tests/support/window_dc.h"

using platform::HostErrorKind;
using platform::Rect;
using test_support::RaisedKind;

namespace {

// The two ends of the 32-bit range, used to push position sums and distances into overflow.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kStageWidth = 200;
constexpr std::int32_t kStageHeight = 120;
constexpr std::int32_t kCell = 32;
constexpr std::int32_t kTallWidth = 16;
constexpr std::int32_t kTallHeight = 24;
constexpr std::uint32_t kUntouched = 0x00FEDCBA;  // no stage pixel has this value
constexpr std::uint32_t kWhite = 0x00FFFFFF;

struct Point {
    std::int32_t x, y;
};

// A one-cell 32 x 32 sheet: distinct opaque colours, with a white (transparent) diagonal band.
std::shared_ptr<cSpriteBitmaps> MakeSheet() {
    test_support::Grid image = test_support::PatternGrid(kCell, kCell, 0x40);
    for (std::int32_t i = 0; i < kCell; ++i) {
        // The band is five pixels wide and clamped to the cell: row 0 whitens x 0 to 2, row 10
        // whitens 8 to 12, row 31 whitens 29 to 31.
        for (std::int32_t x = std::max(0, i - 2); x <= std::min(kCell - 1, i + 2); ++x) {
            image.pixels[i * kCell + x] = kWhite;
        }
    }
    const test_support::TempDir dir;
    auto sheet = std::make_shared<cSpriteBitmaps>();
    // No transparent colour is passed, so the sheet uses its default, white, and the band becomes
    // see-through. EXPECT is used because an ASSERT cannot return from a function with a non-void
    // result.
    EXPECT_TRUE(sheet->CreateFromFile(dir.WriteBitmap("sheet.bmp", image), 1, 1));
    return sheet;
}

// A sheet of two 16 x 24 cells, every pixel opaque and distinct.
std::shared_ptr<cSpriteBitmaps> MakeTallSheet() {
    const test_support::TempDir dir;
    auto sheet = std::make_shared<cSpriteBitmaps>();
    // The image is 32 x 24, and two cells across give the 16 x 24 cell. Width and height differ,
    // so code that swaps them fails the tall cases.
    const auto image = test_support::PatternGrid(2 * kTallWidth, kTallHeight, 0x20);
    EXPECT_TRUE(sheet->CreateFromFile(dir.WriteBitmap("tall.bmp", image), 2, 1));
    return sheet;
}

// A colour memory surface of the stage's size whose every pixel is distinct.
struct Stage {
    platform::HDC dc = 0;
    platform::HBITMAP bitmap = 0;
    // Filled in by CreateBitmapDC and handed back to DestroyBitmapDC, so it must be kept unchanged
    // for as long as the stage lives.
    platform::HGDIOBJ oldBitmap = 0;

    Stage() {
        mGDI::CreateBitmapDC(false, dc, bitmap, oldBitmap, kStageWidth, kStageHeight);
        const auto pixels = Pixels();
        for (std::int32_t y = 0; y < kStageHeight; ++y) {
            for (std::int32_t x = 0; x < kStageWidth; ++x) {
                // The buffer is written directly, so the colour is first converted to the stored
                // layout. Later comparisons use stored values on both sides and need no
                // conversion.
                pixels[y * kStageWidth + x] = platform::ToStored(test_support::PatternColour(x, y));
            }
        }
    }
    ~Stage() { mGDI::DestroyBitmapDC(dc, bitmap, oldBitmap); }
    // The destructor releases the handles, so a copy would release the same ones a second time.
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // An independent copy, unlike Pixels(), which is a live view of the bitmap. The two calls
    // return separate spans over one buffer, so their iterators form a valid range.
    std::vector<std::uint32_t> Snapshot() const { return {Pixels().begin(), Pixels().end()}; }

    std::span<std::uint32_t> Pixels() const {
        const platform::PixelBuffer buffer = platform::BitmapPixels(bitmap);
        // Every index here is y * kStageWidth + x, which is only right when a buffer row holds
        // exactly kStageWidth pixels with no padding.
        EXPECT_EQ(buffer.pitch, kStageWidth);
        return {buffer.pixels, static_cast<std::size_t>(buffer.pitch * buffer.height)};
    }
};

std::vector<std::uint32_t> Untouched() {
    // Parentheses matter: braces would make a vector of two elements, the count and the value,
    // instead of 24000 equal pixels.
    return std::vector<std::uint32_t>(kStageWidth * kStageHeight, kUntouched);
}

// A window DC of the stage's size over a buffer that starts untouched.
test_support::WindowDc Target() {
    return test_support::WindowDc(kStageWidth, kStageHeight, kUntouched);
}

// The rectangles drawn so far that show on the surface.
std::vector<Rect> VisibleRects(const test_support::WindowDc& target) {
    std::vector<Rect> rects;
    for (const Rect& r : target.drawn()) {
        // Entries without width or height are dropped. The drawing order is kept, so a comparison
        // with a list also checks which copy came first.
        if (r.w > 0 && r.h > 0) rects.push_back(r);
    }
    return rects;
}

bool Inside(const std::vector<Rect>& rects, std::int32_t x, std::int32_t y) {
    return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) {
        // Right and bottom edges are exclusive: a rectangle at x 100 of width 32 holds x 100 to
        // 131, not 132.
        return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    });
}

// Empty when equal; otherwise a map of the differing pixels ('#') over their bounding box.
std::string PixelDiff(std::span<const std::uint32_t> expected,
                      std::span<const std::uint32_t> actual) {
    // The box starts inside out, so the first difference sets all four edges, and a right edge
    // still at -1 means that nothing differed. Both spans must cover the whole stage.
    std::int32_t left = kStageWidth, top = kStageHeight, right = -1, bottom = -1;
    for (std::int32_t y = 0; y < kStageHeight; ++y) {
        for (std::int32_t x = 0; x < kStageWidth; ++x) {
            if (expected[y * kStageWidth + x] == actual[y * kStageWidth + x]) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return "";
    std::ostringstream map;
    map << "pixels differ in x " << left << ".." << right << ", y " << top << ".." << bottom
        << ":\n";
    for (std::int32_t y = top; y <= bottom; ++y) {
        for (std::int32_t x = left; x <= right; ++x) {
            map << (expected[y * kStageWidth + x] == actual[y * kStageWidth + x] ? '.' : '#');
        }
        map << '\n';
    }
    return map.str();
}

// What a target that started untouched must hold after the stage was copied into `rects`.
std::vector<std::uint32_t> CopiedInto(const std::vector<Rect>& rects, const Stage& stage) {
    std::vector<std::uint32_t> expected = Untouched();
    const auto source = stage.Pixels();
    for (std::int32_t y = 0; y < kStageHeight; ++y) {
        for (std::int32_t x = 0; x < kStageWidth; ++x) {
            // A flush keeps coordinates: stage pixel (x, y) lands on target pixel (x, y).
            // Overlapping rectangles therefore give the same result in whichever order they are
            // copied.
            if (Inside(rects, x, y)) expected[y * kStageWidth + x] = source[y * kStageWidth + x];
        }
    }
    return expected;
}

class SpriteTest : public ::testing::Test {
protected:
    // The metrics are static state that the cSprite constructor reads. They are put back to the
    // defaults on both sides of each test, so one that changes them cannot shift the start
    // position in another.
    void SetUp() override { platform::Screen::SetMetrics({}); }
    void TearDown() override { platform::Screen::SetMetrics({}); }

    // A created sprite whose previous and drawn positions are the two given.
    std::unique_ptr<cSprite> DrawnTwice(Point previous, Point drawn, bool tall = false) {
        auto sprite = std::make_unique<cSprite>();
        sprite->SpriteData(tall ? tallSheet_ : sheet_);
        sprite->Create(0);
        // DC 0 makes the draws record positions without touching the stage. The first draw sets
        // the drawn position, the second moves it to previous: for (100, 50) then (92, 58),
        // PreviousX() gives 100 and the flush works from 92.
        sprite->TransparentDraw(0, previous.x, previous.y, 1, false);
        sprite->TransparentDraw(0, drawn.x, drawn.y, 1, false);
        return sprite;
    }

    // Between tests of a sprite's hold on its sheet, this is the only other reference, so a use
    // count of 1 means the sprite has let go.
    std::shared_ptr<cSpriteBitmaps> sheet_ = MakeSheet();
    std::shared_ptr<cSpriteBitmaps> tallSheet_ = MakeTallSheet();
    Stage stage_;
};

// ---- Construction ----

struct MetricsCase {
    const char* name;
    platform::ScreenMetrics metrics;
    Point start;
};

TEST_F(SpriteTest, StartsAtMinusTheScreenSizeInPixels) {
    // Each start is the negated screen size divided by the twips per pixel, after both are
    // rounded: -15360 / 15 gives -1024 and -11520 / 15 gives -768. In the second case -22 / 2
    // gives -11.
    const MetricsCase cases[] = {
        {"default 1024 x 768 at 15", {}, {-1024, -768}},
        // -22.5 rounds to -22 and 2.5 to 2 (halves to even); -7 / 2 truncates to -3.
        {"rounded halves, truncated quotient", {22.5f, 7.0f, 2.5f, 2.0f}, {-11, -3}},
    };
    for (const MetricsCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Screen::SetMetrics(c.metrics);
        const cSprite sprite;
        EXPECT_EQ(sprite.PreviousX(), c.start.x);
        EXPECT_EQ(sprite.PreviousY(), c.start.y);
        EXPECT_EQ(sprite.X(), 0);
        EXPECT_EQ(sprite.Y(), 0);
        EXPECT_EQ(sprite.Width(), 0);
        EXPECT_FALSE(sprite.BltInTwo());  // drawn position equals the previous one
    }
}

TEST_F(SpriteTest, TwipsPerPixelRoundingToZeroDividesByZero) {
    // Each case zeroes one axis only, so both divisions are checked. 0.4 rounds to 0, and so does
    // 0.5, because halves go to the even neighbour.
    const platform::ScreenMetrics cases[] = {{15360, 11520, 0.4f, 15}, {15360, 11520, 15, 0.5f}};
    for (const platform::ScreenMetrics& metrics : cases) {
        platform::Screen::SetMetrics(metrics);
        EXPECT_EQ(RaisedKind([] { cSprite sprite; }), HostErrorKind::DivisionByZero);
    }
}

// ---- Position and step ----

TEST_F(SpriteTest, IncrementPositionAddsTheStep) {
    cSprite sprite;
    sprite.X(10), sprite.Y(20), sprite.XDir(-3), sprite.YDir(8);
    sprite.IncrementPosition();
    EXPECT_EQ(sprite.X(), 7);
    EXPECT_EQ(sprite.Y(), 28);
}

TEST_F(SpriteTest, IncrementPositionOverflowLeavesWhatWasStored) {
    cSprite horizontal;
    horizontal.X(kMax), horizontal.Y(5), horizontal.XDir(1), horizontal.YDir(1);
    // The horizontal sum is taken first, so its overflow leaves before anything is stored and Y
    // keeps 5 although its own sum would have fitted.
    EXPECT_EQ(RaisedKind([&] { horizontal.IncrementPosition(); }), HostErrorKind::Overflow);
    EXPECT_EQ(horizontal.X(), kMax);
    EXPECT_EQ(horizontal.Y(), 5);

    cSprite vertical;
    vertical.X(5), vertical.Y(kMin), vertical.XDir(3), vertical.YDir(-1);
    EXPECT_EQ(RaisedKind([&] { vertical.IncrementPosition(); }), HostErrorKind::Overflow);
    EXPECT_EQ(vertical.X(), 8);  // moved before the vertical sum trapped
    EXPECT_EQ(vertical.Y(), kMin);
}

// ---- Drawing ----

TEST_F(SpriteTest, TransparentDrawRecordsTheDrawAndNotTheLogicalPosition) {
    cSprite sprite;
    sprite.SpriteData(sheet_);
    sprite.Create(0);
    sprite.X(3), sprite.Y(4);
    // Two draws are needed because PreviousX() and PreviousY() report the draw before the latest.
    // After the first they would still give the start position. The second goes through the build
    // surface to show that both paths record alike.
    sprite.TransparentDraw(stage_.dc, 10, 20, 1, false);
    sprite.TransparentDraw(stage_.dc, 30, 40, 1, true);
    EXPECT_EQ(sprite.PreviousX(), 10);
    EXPECT_EQ(sprite.PreviousY(), 20);
    EXPECT_EQ(sprite.Cell(), 1);
    EXPECT_EQ(sprite.X(), 3);
    EXPECT_EQ(sprite.Y(), 4);
}

TEST_F(SpriteTest, TransparentDrawWithoutSheetRecordsThenRaisesObjectNotSet) {
    cSprite sprite;
    EXPECT_EQ(RaisedKind([&] { sprite.TransparentDraw(stage_.dc, 5, 6, 7, false); }),
              HostErrorKind::ObjectNotSet);
    EXPECT_EQ(sprite.Cell(), 7);
    // The failed draw moved the start position into previous and stored (5, 6) as drawn. Only the
    // next draw brings (5, 6) out as the previous position.
    EXPECT_EQ(sprite.PreviousX(), -1024);
    EXPECT_EQ(RaisedKind([&] { sprite.TransparentDraw(stage_.dc, 8, 9, 2, false); }),
              HostErrorKind::ObjectNotSet);
    EXPECT_EQ(sprite.PreviousX(), 5);  // the failed draw counted as the latest one
    EXPECT_EQ(sprite.PreviousY(), 6);
    EXPECT_EQ(sprite.Cell(), 2);
}

// ---- Binding and creating without a sheet ----

TEST_F(SpriteTest, SpriteDataWithoutSheetDropsTheOldSheetAndKeepsTheSize) {
    cSprite sprite;
    sprite.SpriteData(sheet_);
    sprite.Create(0);
    const std::size_t live = platform::LiveGdiObjects();
    EXPECT_EQ(RaisedKind([&] { sprite.SpriteData(nullptr); }), HostErrorKind::ObjectNotSet);
    // Only the fixture still holds the sheet, so the sprite dropped its reference even though the
    // call raised.
    EXPECT_EQ(sheet_.use_count(), 1);
    EXPECT_EQ(sprite.Width(), kCell);
    EXPECT_EQ(sprite.Height(), kCell);
    EXPECT_EQ(platform::LiveGdiObjects(), live);  // the background surface is untouched
}

TEST_F(SpriteTest, CreateWithoutSheetReleasesTheSurfaceThenRaisesObjectNotSet) {
    cSprite sprite;
    sprite.SpriteData(sheet_);
    sprite.Create(0);
    sprite.StoreBackground(stage_.dc, 10, 10);
    // Puts the drawn position on the target's visible area, so a restore that still believed in
    // the stored background would leave a copy there.
    sprite.TransparentDraw(0, 10, 10, 1, false);
    EXPECT_EQ(RaisedKind([&] { sprite.SpriteData(nullptr); }), HostErrorKind::ObjectNotSet);
    // Counted after the sheet is unbound, so the drop measured below belongs to Create alone.
    const std::size_t live = platform::LiveGdiObjects();
    EXPECT_EQ(RaisedKind([&] { sprite.Create(0); }), HostErrorKind::ObjectNotSet);
    EXPECT_EQ(platform::LiveGdiObjects(), live - 2);  // its DC and bitmap
    EXPECT_EQ(sprite.Width(), kCell);

    const auto target = Target();
    sprite.RestoreBackground(target.dc());  // the stored flag went with the surface
    // Checks the unfiltered list: no copy was even attempted, not merely one that fell outside the
    // surface.
    EXPECT_TRUE(target.drawn().empty());
}

// ---- Saving and restoring the background ----

TEST_F(SpriteTest, RestoreBackgroundCopiesNothingVisibleUntilStoredAndDrawn) {
    struct Case {
        const char* name;
        bool store;
        bool draw;
        bool createAgain;
    };
    const Case cases[] = {
        {"before any store", false, true, false},
        {"after a second Create", true, true, true},
        {"stored, not yet drawn: goes to the start position", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cSprite sprite;
        sprite.SpriteData(sheet_);
        sprite.Create(0);
        // The order matters: Create comes last because it must clear a background that was already
        // stored and drawn over.
        if (c.store) sprite.StoreBackground(stage_.dc, 10, 10);
        if (c.draw) sprite.TransparentDraw(0, 10, 10, 1, false);
        if (c.createAgain) sprite.Create(0);
        const auto target = Target();
        sprite.RestoreBackground(target.dc());
        // Filtered, because the case that stores without drawing may still copy, but to (-1024,
        // -768), where a 32 x 32 cell misses the 200 x 120 target entirely.
        EXPECT_TRUE(VisibleRects(target).empty());
        EXPECT_EQ(PixelDiff(Untouched(), target.stored()), "");
    }
}

// ---- Flushing to the target ----

struct FlushCase {
    const char* name;
    Point previous;
    Point drawn;
    // True when the distance, |dx| + |dy| between the previous and drawn positions, is above 24,
    // so the two cells are copied separately instead of as one bounding box.
    bool inTwo;
    std::vector<Rect> copies;
    bool tall = false;  // a 16 x 24 cell instead of 32 x 32
};

TEST_F(SpriteTest, StageToScreenCopiesTheChangedRectangles) {
    // From (100, 50) to (92, 58) the distance is 8 + 8 = 16, so one box runs from (92, 50) to
    // (132, 90), which is 40 x 40. From (100, 50) to (120, 55) it is 20 + 5 = 25, one past the
    // limit, and two cells are copied. With the 16 x 24 cell the first move gives 24 x 32.
    const FlushCase cases[] = {
        {"no move: one cell", {100, 50}, {100, 50}, false, {{100, 50, 32, 32}}},
        {"distance 16: bounding box", {100, 50}, {92, 58}, false, {{92, 50, 40, 40}}},
        {"distance 24: still one rectangle", {100, 50}, {112, 62}, false, {{100, 50, 44, 44}}},
        {"distance 25: previous cell, then drawn cell", {100, 50}, {120, 55}, true,
         {{100, 50, 32, 32}, {120, 55, 32, 32}}},
        {"distance 16, cell taller than wide", {100, 50}, {92, 58}, false, {{92, 50, 24, 32}},
         true},
        {"distance 25, cell taller than wide", {100, 50}, {120, 55}, true,
         {{100, 50, 16, 24}, {120, 55, 16, 24}}, true},
    };
    for (const FlushCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sprite = DrawnTwice(c.previous, c.drawn, c.tall);
        EXPECT_EQ(sprite->BltInTwo(), c.inTwo);
        const auto target = Target();
        sprite->StageToScreen(target.dc(), stage_.dc);
        // The comparison includes order: the previous cell must be copied before the drawn one.
        EXPECT_EQ(VisibleRects(target), c.copies);
        EXPECT_EQ(PixelDiff(CopiedInto(c.copies, stage_), target.stored()), "");
    }
}

TEST_F(SpriteTest, FirstFlushAfterConstructionShowsOnlyTheSpritesOwnCell) {
    cSprite sprite;
    sprite.SpriteData(sheet_);
    sprite.Create(0);
    sprite.TransparentDraw(stage_.dc, 10, 20, 1, false);
    EXPECT_EQ(sprite.PreviousX(), -1024);
    EXPECT_EQ(sprite.PreviousY(), -768);
    // The distance from the start position is 1034 + 788 = 1822, far above 24. A single box would
    // reach from (-1024, -768) to the cell and copy much of the stage; in two copies the first
    // falls off the target.
    EXPECT_TRUE(sprite.BltInTwo());
    const auto target = Target();
    sprite.StageToScreen(target.dc(), stage_.dc);
    const std::vector<Rect> own{{10, 20, 32, 32}};
    EXPECT_EQ(VisibleRects(target), own);
    EXPECT_EQ(PixelDiff(CopiedInto(own, stage_), target.stored()), "");
}

struct OverflowCase {
    const char* name;
    Point previous;
    Point drawn;
};

TEST_F(SpriteTest, OverflowingDistanceRaisesAndCopiesNothing) {
    // Taken as previous minus drawn: kMin - 1 and kMax - (-1) do not fit. -1 - kMax does fit, as
    // kMin, but its absolute value does not. In the last case 1 and kMax are both valid and only
    // their sum overflows.
    const OverflowCase cases[] = {
        {"vertical difference", {0, kMin}, {0, 1}},
        {"horizontal difference", {kMax, 0}, {-1, 0}},
        {"absolute value of the most negative difference", {-1, 0}, {kMax, 0}},
        {"sum of the absolute values", {1, kMax}, {0, 0}},
    };
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sprite = DrawnTwice(c.previous, c.drawn);
        EXPECT_EQ(RaisedKind([&] { (void)sprite->BltInTwo(); }), HostErrorKind::Overflow);
        const auto target = Target();
        EXPECT_EQ(RaisedKind([&] { sprite->StageToScreen(target.dc(), stage_.dc); }),
                  HostErrorKind::Overflow);
        // The distance is worked out before the first copy, so an overflow leaves no half-finished
        // flush on the target.
        EXPECT_TRUE(target.drawn().empty());
    }
}

// ---- The frame cycle ----

// Restore, store, draw, flush: what the frame loop does for one sprite.
void Frame(cSprite& sprite, const Stage& stage, platform::HDC target, Point at) {
    // The order is essential. Restoring first erases the old image, otherwise an overlapping store
    // would save it as background. Storing must precede the draw for the same reason. The restore
    // also needs the old drawn position, which the draw replaces, and the flush needs both
    // positions to cover the erased and the new cell. In the first frame nothing is stored yet, so
    // the restore copies nothing.
    sprite.RestoreBackground(stage.dc);
    sprite.StoreBackground(stage.dc, at.x, at.y);
    sprite.TransparentDraw(stage.dc, at.x, at.y, 1, false);
    sprite.StageToScreen(target, stage.dc);
}

TEST_F(SpriteTest, FrameCycleKeepsTheTargetEqualToTheStageAndRestoresIt) {
    // A copy, because the frames draw on the stage itself.
    const std::vector<std::uint32_t> background = stage_.Snapshot();
    // The whole stage was copied once before the first frame.
    const test_support::WindowDc target(kStageWidth, kStageHeight, background);
    cSprite sprite;
    sprite.SpriteData(sheet_);
    sprite.Create(0);
    // The path mixes flush shapes and edges: (14, 12) is repeated for a standing sprite, (6, 20)
    // is 16 away and stays one box, (150, 80) is 204 away and needs two copies. At (176, 95) the
    // cell hangs over the right and bottom edges, at (-8, 40) over the left.
    const Point path[] = {{10, 10}, {14, 12}, {14, 12}, {6, 20}, {150, 80}, {176, 95},
                          {170, 100}, {-8, 40}, {0, 36}, {60, 60}};
    for (const Point at : path) {
        SCOPED_TRACE(::testing::Message() << "frame at (" << at.x << ", " << at.y << ")");
        Frame(sprite, stage_, target.dc(), at);
        // Without this, a sprite that drew nothing would pass the next check, since stage and
        // target would simply both stay as they began.
        EXPECT_NE(PixelDiff(background, stage_.Pixels()), "") << "the sprite was not drawn";
        // Holds only if the flush covered both changes of the frame: the old cell that was
        // restored and the new one that was drawn.
        EXPECT_EQ(PixelDiff(stage_.Pixels(), target.stored()), "");
    }
    // The last frame leaves the sprite on the stage, so one more restore is needed before it can
    // equal the snapshot.
    sprite.RestoreBackground(stage_.dc);
    EXPECT_EQ(PixelDiff(background, stage_.Pixels()), "");
}

TEST_F(SpriteTest, FrameCycleCreatesNoGraphicsObject) {
    platform::HDC target = 0;
    platform::HBITMAP targetBitmap = 0;
    platform::HGDIOBJ targetOld = 0;
    mGDI::CreateBitmapDC(false, target, targetBitmap, targetOld, kStageWidth, kStageHeight);
    cSprite sprite;
    sprite.SpriteData(sheet_);
    sprite.Create(0);
    // Counted once everything is set up, so any later rise or fall comes from the frame calls.
    const std::size_t live = platform::LiveGdiObjects();
    for (std::int32_t frame = 0; frame < 1000; ++frame) {
        // Every tenth frame jumps to (150, 80) and the next jumps back, both in two copies. The
        // frames between move by 1 + 1 = 2 and use one box. Frame 10 is at (150, 80), frame 11 at
        // (11, 11), frame 12 at (12, 12).
        const bool jump = frame % 10 == 0;
        Frame(sprite, stage_, target, {jump ? 150 : frame % 100, jump ? 80 : frame % 60});
        ASSERT_EQ(platform::LiveGdiObjects(), live) << "after frame " << frame;
    }
    mGDI::DestroyBitmapDC(target, targetBitmap, targetOld);
}

}  // namespace
