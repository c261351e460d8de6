/*
 * Checks how cBitmap takes its surface from a size, a file or a picture, and how it draws that
 * surface into another DC. The fixture writes a patterned image file and fills a destination
 * surface; a test renders into that destination and compares it with a grid computed pixel by
 * pixel. Counts of live GDI objects show that surfaces are released, and injected creation
 * failures reach the steps that a bad input alone would not.
 */
#include "surfaces/cBitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gdi.h"
#include "platform/gdi/testing.h"
#include "tests/support/pixels.h"

namespace {

using platform::COLORREF;
using platform::HDC;
using test_support::Grid;
using test_support::PatternGrid;
using test_support::ReadGrid;
using test_support::TempDir;
using test_support::WriteGrid;

constexpr COLORREF kFile = 0x10;  // blue of the file's pattern
constexpr COLORREF kDest = 0x20;  // blue of the destination's pattern

// A 4 x 3 image file and a 6 x 5 destination, every pixel of each distinct.
class BitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        image = PatternGrid(4, 3, kFile);
        path = dir.WriteBitmap("image.bmp", image);
        ASSERT_TRUE(dest.CreateAtSize(6, 5));
        destBefore = PatternGrid(6, 5, kDest);
        WriteGrid(dest.hDC(), 0, 0, destBefore);
    }
    // The injected failure is set through a free function and not held by the fixture, so one left
    // armed could reach the next test.
    void TearDown() override { platform::ClearCreationFailure(); }

    Grid DestPixels() const { return ReadGrid(dest.hDC(), 0, 0, 6, 5); }

    // The destination as it should be after the image went to (x, y) with `combine`.
    template <typename Combine>
    Grid Expected(std::int32_t x, std::int32_t y, Combine combine) const {
        // Starting from the old destination makes the comparison cover the untouched pixels too.
        // Drawn at (4, 3), the 4 x 3 image reaches columns 4 to 7 and rows 3 to 5, of which only
        // columns 4 and 5 and rows 3 and 4 exist, so four pixels change.
        Grid grid = destBefore;
        for (std::int32_t row = 0; row < image.height; ++row)
            for (std::int32_t col = 0; col < image.width; ++col) {
                const std::int32_t dx = x + col, dy = y + row;
                if (dx < 0 || dy < 0 || dx >= grid.width || dy >= grid.height) continue;
                COLORREF& d = grid.pixels[dy * grid.width + dx];
                d = combine(d, image.at(col, row));
            }
        return grid;
    }

    TempDir dir;
    Grid image;
    std::string path;
    cBitmap dest;
    Grid destBefore;
};

// Models SRCCOPY for Expected(): the destination's old colour has no influence.
COLORREF Copy(COLORREF, COLORREF s) { return s; }

TEST_F(BitmapTest, NewBitmapIsEmptyAndRendersNothing) {
    cBitmap bitmap;
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_EQ(bitmap.hDC(), 0u);
    bitmap.RenderBitmap(dest.hDC(), 0, 0);
    EXPECT_EQ(DestPixels(), destBefore);
}

TEST_F(BitmapTest, CreateFromFileTakesTheFileSizeAndRendersItWithCopyByDefault) {
    cBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromFile(path));
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Height(), 3);
    EXPECT_NE(bitmap.hDC(), 0u);
    bitmap.RenderBitmap(dest.hDC(), 1, 1);
    EXPECT_EQ(DestPixels(), Expected(1, 1, Copy));
}

// XOR depends on both the source and the destination, so a raster operation that was dropped in
// favour of the default copy would give other colours.
TEST_F(BitmapTest, RenderBitmapPassesTheRasterOperation) {
    cBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromFile(path));
    bitmap.RenderBitmap(dest.hDC(), 1, 1, platform::SRCINVERT);
    EXPECT_EQ(DestPixels(), Expected(1, 1, [](COLORREF d, COLORREF s) { return d ^ s; }));
}

TEST_F(BitmapTest, RenderBitmapPartlyOutsideChangesOnlyTheOverlap) {
    struct Case {
        const char* name;
        std::int32_t x, y;
    };
    // At (-2, -1) the image's last two columns and rows land in the top left corner. At (5, 0) a
    // single column remains, and (6, 5) is the first position past both edges.
    const Case cases[] = {
        {"above left", -2, -1},
        {"below right", 4, 3},
        {"right edge", 5, 0},
        {"all outside", 6, 5},
        {"far outside", -10, -10},
    };
    cBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromFile(path));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the pattern so that pixels drawn by the case before cannot hide or cause a
        // mismatch.
        WriteGrid(dest.hDC(), 0, 0, destBefore);
        bitmap.RenderBitmap(dest.hDC(), c.x, c.y);
        EXPECT_EQ(DestPixels(), Expected(c.x, c.y, Copy));
    }
}

TEST_F(BitmapTest, CreateFromPictureCopiesThePicture) {
    const std::shared_ptr<platform::Picture> picture = platform::LoadPicture(path);
    ASSERT_TRUE(picture);
    cBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromPicture(picture));
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Height(), 3);
    // Three rows from y = 2 end exactly on the last row, 4.
    bitmap.RenderBitmap(dest.hDC(), 0, 2);
    EXPECT_EQ(DestPixels(), Expected(0, 2, Copy));
}

TEST_F(BitmapTest, MissingFileFailsKeepingTheLastSize) {
    cBitmap fresh;
    EXPECT_FALSE(fresh.CreateFromFile((dir.path() / "missing.bmp").string()));
    EXPECT_EQ(fresh.hDC(), 0u);
    EXPECT_EQ(fresh.Width(), 0);
    EXPECT_EQ(fresh.Height(), 0);

    // A bitmap that already had a surface loses it when the load fails, yet goes on reporting 7 x
    // 9. The size therefore does not tell whether there is something to draw; the DC does.
    cBitmap made;
    ASSERT_TRUE(made.CreateAtSize(7, 9));
    EXPECT_FALSE(made.CreateFromFile((dir.path() / "missing.bmp").string()));
    EXPECT_EQ(made.hDC(), 0u);
    EXPECT_EQ(made.Width(), 7);
    EXPECT_EQ(made.Height(), 9);
}

TEST_F(BitmapTest, EachCreateReleasesTheSurfaceBefore) {
    // Taken after SetUp, so the destination's own objects are part of the baseline.
    const std::size_t before = platform::LiveGdiObjects();
    {
        auto bitmap = std::make_shared<cBitmap>();
        ASSERT_TRUE(bitmap->CreateFromFile(path));
        const std::size_t held = platform::LiveGdiObjects();
        EXPECT_GT(held, before);
        ASSERT_TRUE(bitmap->CreateAtSize(8, 2));
        // An equal count means the earlier surface went when the new one was made; keeping both
        // would raise it.
        EXPECT_EQ(platform::LiveGdiObjects(), held);
        EXPECT_EQ(bitmap->Width(), 8);
        EXPECT_EQ(bitmap->Height(), 2);
        ASSERT_TRUE(bitmap->CreateFromFile(path));
        EXPECT_EQ(platform::LiveGdiObjects(), held);
        std::shared_ptr<cBitmap> second = bitmap;
        bitmap.reset();
        EXPECT_EQ(platform::LiveGdiObjects(), held) << "a reference is still held";
    }
    EXPECT_EQ(platform::LiveGdiObjects(), before);
}

// Every creating call of each create fails in turn: the result is false, the size stays, and
// whatever was half made is released with the object. Drawing the kept size copies from a DC
// made without its bitmap, whose default one-pixel bitmap is black, and from nowhere otherwise.
TEST_F(BitmapTest, FailedCreatesKeepTheSizeAndLeakNothing) {
    struct Inputs {
        std::string path;
        std::shared_ptr<platform::Picture> picture;
    };
    struct Case {
        const char* name;
        int skip;  // creating calls that succeed before the failing one
        bool (*create)(cBitmap&, const Inputs&);
        bool dcWithoutBitmap;
    };
    const auto size = [](cBitmap& b, const Inputs&) { return b.CreateAtSize(3, 3); };
    const auto file = [](cBitmap& b, const Inputs& in) { return b.CreateFromFile(in.path); };
    const auto picture = [](cBitmap& b, const Inputs& in) {
        return b.CreateFromPicture(in.picture);
    };
    // The skip counts follow the order of creation. A sized create makes its DC and then its
    // bitmap, so 0 stops the first and 1 the second; a picture needs a temporary DC before both,
    // which moves the bitmap to 2.
    const Case cases[] = {
        {"size: DC", 0, size, false},
        {"size: bitmap", 1, size, true},
        {"file: load", 0, file, false},
        {"file: DC", 1, file, false},
        {"picture: temporary DC", 0, picture, false},
        {"picture: DC", 1, picture, false},
        {"picture: bitmap", 2, picture, true},
    };
    // Loaded before the baseline is taken and before a failure is armed, so that the picture
    // neither counts as a leak nor uses up a skip.
    const Inputs inputs{path, platform::LoadPicture(path)};
    ASSERT_TRUE(inputs.picture);
    const std::size_t before = platform::LiveGdiObjects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteGrid(dest.hDC(), 0, 0, destBefore);
        {
            cBitmap bitmap;
            ASSERT_TRUE(bitmap.CreateAtSize(5, 6));
            // Armed only after the 5 x 6 surface exists, so the count starts with the create under
            // test.
            platform::FailNextCreation(c.skip);
            EXPECT_FALSE(c.create(bitmap, inputs));
            platform::ClearCreationFailure();
            EXPECT_EQ(bitmap.Width(), 5);
            EXPECT_EQ(bitmap.Height(), 6);
            bitmap.RenderBitmap(dest.hDC(), 0, 0);
        }
        Grid expected = destBefore;
        // The black one-pixel source covers only the destination's first pixel, although the draw
        // asks for 5 x 6.
        if (c.dcWithoutBitmap) expected.pixels[0] = 0x000000;
        EXPECT_EQ(DestPixels(), expected);
        // Checked outside the inner block because the bitmap's destructor must run first.
        EXPECT_EQ(platform::LiveGdiObjects(), before);
    }
}

}  // namespace
