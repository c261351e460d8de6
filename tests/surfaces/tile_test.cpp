#include "surfaces/cTile.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/gdi.h"
#include "platform/gdi/testing.h"
#include "platform/host.h"
#include "tests/support/host_errors.h"
#include "tests/support/pixels.h"
#include "tests/support/window_dc.h"

namespace {

using platform::COLORREF;
using platform::HDC;
using platform::HostErrorKind;
using platform::Rect;
using test_support::Grid;
using test_support::PatternGrid;
using test_support::RaisedKind;
using test_support::TempDir;
using test_support::WindowDc;

constexpr COLORREF kBackground = 0x00123456;
// The window buffer is filled with stored values but read back as colours, so the background is
// needed in both forms.
constexpr std::uint32_t kBackgroundStored = platform::ToStored(kBackground);

// Rectangles as "x,y wxh" joined by "; ", so that a mismatch reads at once.
std::string Describe(const std::vector<Rect>& rects) {
    // No rectangles give an empty text, which is what the cases that draw nothing expect.
    std::string text;
    for (const Rect& r : rects) {
        if (!text.empty()) text += "; ";
        text += std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                std::to_string(r.h);
    }
    return text;
}

// A render object that answers the names it is given and logs every name it is asked for.
class RenderObject : public platform::Object {
public:
    // The transparent comparison, std::less<>, lets Property() look up a string_view without
    // building a string.
    explicit RenderObject(std::map<std::string, double, std::less<>> properties)
        : properties_(std::move(properties)) {}

    std::optional<double> Property(std::string_view name) const override {
        // Logged before the lookup, so a name that has no answer shows up in the log too.
        reads.emplace_back(name);
        const auto it = properties_.find(name);
        if (it == properties_.end()) return std::nullopt;
        return it->second;
    }

    mutable std::vector<std::string> reads;

private:
    std::map<std::string, double, std::less<>> properties_;
};

// Answers no name at all. That is enough for tests of TileDC(), which gets its DC and limits as
// arguments.
std::shared_ptr<RenderObject> AnyRenderObject() {
    return std::make_shared<RenderObject>(std::map<std::string, double, std::less<>>{});
}

// Tiles starting at each origin, all `size` square.
std::string Tiles(std::int32_t size, std::vector<std::pair<std::int32_t, std::int32_t>> at) {
    std::vector<Rect> rects;
    for (auto [x, y] : at) rects.push_back({x, y, size, size});
    return Describe(rects);
}

// The window's pixels as they are when the image covers it from the origin, wherever the tiles
// reach `covered`.
Grid TiledOver(const Grid& image, std::int32_t width, std::int32_t height, Rect covered) {
    Grid grid{width, height, {}};
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            // The right and bottom edges are exclusive, so a covered area of zero size gives
            // background only. Inside, the remainder picks the image pixel: with a 32-pixel image,
            // window column 40 shows image column 8.
            const bool inside = x >= covered.x && y >= covered.y && x < covered.x + covered.w &&
                                y < covered.y + covered.h;
            grid.pixels.push_back(inside ? image.at(x % image.width, y % image.height)
                                         : kBackground);
        }
    return grid;
}

// Two images told apart by their blue and size, written as files.
class TileTest : public ::testing::Test {
protected:
    TileTest() {
        imageA = PatternGrid(32, 32, 0x10);
        imageB = PatternGrid(16, 16, 0x20);
        pathA = dir.WriteBitmap("a.bmp", imageA);
        pathB = dir.WriteBitmap("b.bmp", imageB);
    }

    // Which image the tile lays once at the origin: "A", "B", "nothing" or "other".
    std::string Shown(cTile& tile) const {
        // Zero limits lay a single tile. The window is larger than both images, so the background
        // around the tile tells a 32 x 32 image from a 16 x 16 one even before the colours do.
        WindowDc window(40, 40, kBackgroundStored);
        tile.TileDC(window.dc(), 0, 0);
        const Grid pixels = window.pixels();
        // Unchanged pixels alone would not prove that nothing was drawn, so the list of rectangles
        // has to be empty too.
        if (window.drawn().empty() && pixels == TiledOver(imageA, 40, 40, {0, 0, 0, 0}))
            return "nothing";
        if (pixels == TiledOver(imageA, 40, 40, {0, 0, 32, 32})) return "A";
        if (pixels == TiledOver(imageB, 40, 40, {0, 0, 16, 16})) return "B";
        return "other";
    }

    TempDir dir;
    Grid imageA, imageB;
    std::string pathA, pathB;
};

// A limit is the last position at which a tile may start, not the size to fill. With 32-pixel
// tiles, 64 allows starts at 0, 32 and 64, while 63 stops after 32. Zero still gives one tile, and
// -1 gives none because the start at 0 is already past it.
TEST_F(TileTest, TileDCLaysRowsOfTilesUpToAndIncludingTheLimits) {
    struct Case {
        const char* name;
        std::int32_t width, height;
        std::string tiles;
    };
    const Case cases[] = {
        {"one row of three", 64, 0, Tiles(32, {{0, 0}, {32, 0}, {64, 0}})},
        {"exact multiples end on the limit", 32, 32,
         Tiles(32, {{0, 0}, {32, 0}, {0, 32}, {32, 32}})},
        {"between multiples", 63, 31, Tiles(32, {{0, 0}, {32, 0}})},
        {"zero limits", 0, 0, Tiles(32, {{0, 0}})},
        {"negative width", -1, 64, ""},
        {"negative height", 64, -1, ""},
    };
    cTile tile;
    tile.Initialise(AnyRenderObject());
    tile.FileName(pathA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Large enough that no tile is clipped: the farthest one ends at 96.
        WindowDc window(200, 200, kBackgroundStored);
        tile.TileDC(window.dc(), c.width, c.height);
        EXPECT_EQ(Describe(window.drawn()), c.tiles);
    }
}

TEST_F(TileTest, TileDCDrawsWholeTilesThatTheDestinationClips) {
    struct Case {
        const char* name;
        std::int32_t windowWidth, windowHeight, width, height;
        std::string drawn;
        Rect covered;
    };
    // A tile starting at 64 in a window 70 wide shows only 6 columns. In the last case the limit
    // of 100 also allows starts at 64 and 96, but these lie past the window's 40 columns and leave
    // no rectangle.
    const Case cases[] = {
        {"last column clipped", 70, 40, 64, 0, "0,0 32x32; 32,0 32x32; 64,0 6x32", {0, 0, 70, 32}},
        {"last row clipped", 40, 40, 0, 32, "0,0 32x32; 0,32 32x8", {0, 0, 32, 40}},
        {"tiles past the window draw nothing", 40, 20, 100, 0, "0,0 32x20; 32,0 8x20",
         {0, 0, 40, 20}},
    };
    cTile tile;
    tile.Initialise(AnyRenderObject());
    tile.FileName(pathA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowDc window(c.windowWidth, c.windowHeight, kBackgroundStored);
        tile.TileDC(window.dc(), c.width, c.height);
        EXPECT_EQ(Describe(window.drawn()), c.drawn);
        EXPECT_EQ(window.pixels(), TiledOver(imageA, c.windowWidth, c.windowHeight, c.covered));
    }
}

TEST_F(TileTest, TileDCTrapsWhenAStepOverflows) {
    cTile tile;
    tile.Initialise(AnyRenderObject());
    tile.FileName(pathA);
    WindowDc window(8, 8, kBackgroundStored);
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The width of -1 keeps the rows empty, so only the row position grows. The row at 2147483616
    // is still within the limit of 2147483647, and adding another 32 no longer fits in 32 bits.
    EXPECT_EQ(RaisedKind([&] { tile.TileDC(window.dc(), -1, kMax); }), HostErrorKind::Overflow);
}

// Three ways to have no image: none was set, the load failed, or the name was cleared after a good
// load.
TEST_F(TileTest, TileDCWithoutAnImageDrawsNothing) {
    cTile fresh;
    EXPECT_EQ(Shown(fresh), "nothing");

    cTile failed;
    failed.Initialise(AnyRenderObject());
    failed.FileName((dir.path() / "missing.bmp").string());
    EXPECT_EQ(Shown(failed), "nothing");

    cTile cleared;
    cleared.Initialise(AnyRenderObject());
    cleared.FileName(pathA);
    cleared.FileName("");
    EXPECT_EQ(Shown(cleared), "nothing");
}

TEST_F(TileTest, FileNameLoadsOnlyOnceInitialised) {
    cTile tile;
    tile.FileName(pathA);
    EXPECT_EQ(Shown(tile), "nothing");
    tile.Initialise(AnyRenderObject());
    tile.FileName(pathA);  // no name was kept, so the same name loads now
    EXPECT_EQ(Shown(tile), "A");
    tile.FileName(pathB);
    EXPECT_EQ(Shown(tile), "B");
}

TEST_F(TileTest, TheSameNameAgainDoesNothingEvenWhenTheFileChanged) {
    cTile tile;
    tile.Initialise(AnyRenderObject());
    tile.FileName(pathA);
    // The file behind the name now holds the other image, so a reload would show "B". The tile
    // compares names only and does not look at the file again.
    dir.WriteBitmap("a.bmp", imageB);
    tile.FileName(pathA);
    EXPECT_EQ(Shown(tile), "A");
}

// The image goes as soon as another name is tried, but the held name changes only when a load
// succeeds. Asking for the first file again therefore counts as no change and loads nothing; only
// a different name brings an image back.
TEST_F(TileTest, AFailedLoadKeepsTheOldNameWhileTheImageIsGone) {
    cTile tile;
    tile.Initialise(AnyRenderObject());
    tile.FileName(pathA);
    tile.FileName((dir.path() / "missing.bmp").string());
    EXPECT_EQ(Shown(tile), "nothing");
    tile.FileName(pathA);  // still the held name
    EXPECT_EQ(Shown(tile), "nothing");
    tile.FileName(pathB);
    EXPECT_EQ(Shown(tile), "B");
}

TEST_F(TileTest, AnEmptyNameClearsEverythingAndANewLoadNeedsInitialise) {
    cTile fresh;
    fresh.FileName("");  // already empty: nothing happens
    fresh.Initialise(AnyRenderObject());
    fresh.FileName(pathA);
    EXPECT_EQ(Shown(fresh), "A");

    // Clearing drops the image object along with the name, so the load that follows has nothing to
    // load into until Initialise() is called again.
    fresh.FileName("");
    fresh.FileName(pathA);
    EXPECT_EQ(Shown(fresh), "nothing");
    fresh.Initialise(AnyRenderObject());
    fresh.FileName(pathA);  // a new image object holds the load
    EXPECT_EQ(Shown(fresh), "A");
}

// The picture shows at once, without Initialise(). It also ends the link to the render object,
// which is why the following FileName() leaves the picture in place.
TEST_F(TileTest, PictureReplacesTheImageAndDropsTheRenderObject) {
    cTile tile;
    tile.Initialise(AnyRenderObject());
    tile.FileName(pathA);
    tile.Picture(platform::LoadPicture(pathB));
    EXPECT_EQ(Shown(tile), "B");
    tile.FileName(pathA);
    EXPECT_EQ(Shown(tile), "B") << "FileName needs a new Initialise after Picture";
    tile.Initialise(AnyRenderObject());
    tile.FileName(pathA);
    EXPECT_EQ(Shown(tile), "A");
}

TEST_F(TileTest, PictureWithoutAPictureRaisesObjectNotSet) {
    cTile tile;
    EXPECT_EQ(RaisedKind([&] { tile.Picture(nullptr); }), HostErrorKind::ObjectNotSet);
    EXPECT_EQ(Shown(tile), "nothing");
}

TEST_F(TileTest, DroppingTheTileReleasesItsImage) {
    // The fixture makes no GDI surface that the test itself releases, so the count must come back
    // to this value once the only reference to the tile is gone.
    const std::size_t before = platform::LiveGdiObjects();
    {
        auto tile = std::make_shared<cTile>();
        tile->Initialise(AnyRenderObject());
        tile->FileName(pathA);
        EXPECT_GT(platform::LiveGdiObjects(), before);
        tile->Picture(platform::LoadPicture(pathB));
        EXPECT_GT(platform::LiveGdiObjects(), before);
    }
    EXPECT_EQ(platform::LiveGdiObjects(), before);
}

// TileObject covers the render object's client area, its twips turned into pixels.
class TileObjectTest : public TileTest {
protected:
    // The screen metrics are shared by the whole process, so values set by one test would
    // otherwise carry over to the next.
    void TearDown() override { platform::Screen::SetMetrics(platform::ScreenMetrics{}); }
};

TEST_F(TileObjectTest, CoversTheClientAreaReadingTheNamesInOrder) {
    WindowDc window(200, 200, kBackgroundStored);
    // At 15 twips per pixel the width of 974 is 64 pixels and 14 twips, which reaches the column
    // at 64. The height of 465 is 31 pixels, one short of a second row.
    auto render = std::make_shared<RenderObject>(std::map<std::string, double, std::less<>>{
        {"ScaleWidth", 64 * 15 + 14}, {"ScaleHeight", 31 * 15}, {"hDC", window.dc()}});
    cTile tile;
    tile.Initialise(render);
    tile.FileName(pathA);
    tile.TileObject();
    EXPECT_EQ(Describe(window.drawn()), Tiles(32, {{0, 0}, {32, 0}, {64, 0}}));
    EXPECT_EQ(render->reads, (std::vector<std::string>{"ScaleWidth", "ScaleHeight", "hDC"}));
}

TEST_F(TileObjectTest, UsesEachAxisOwnTwipsPerPixel) {
    platform::Screen::SetMetrics({.twipsPerPixelX = 10.0f, .twipsPerPixelY = 20.0f});
    WindowDc window(200, 200, kBackgroundStored);
    // Width 320 / 10 and height 640 / 20 both give 32, hence two columns and two rows. With the
    // factors swapped they would be 16 and 64, giving one column and three rows.
    auto render = std::make_shared<RenderObject>(std::map<std::string, double, std::less<>>{
        {"ScaleWidth", 320}, {"ScaleHeight", 640}, {"hDC", window.dc()}});
    cTile tile;
    tile.Initialise(render);
    tile.FileName(pathA);
    tile.TileObject();
    EXPECT_EQ(Describe(window.drawn()), Tiles(32, {{0, 0}, {32, 0}, {0, 32}, {32, 32}}));
}

TEST_F(TileObjectTest, HostErrorsPassToTheCaller) {
    struct Case {
        const char* name;
        std::map<std::string, double, std::less<>> properties;
        float twipsPerPixelX;
        HostErrorKind error;
        std::vector<std::string> reads;  // empty: not checked
    };
    // The names read show where TileObject() stopped: a missing property ends the reading at once.
    // Zero twips per pixel raises an error even though the width divided by it is zero too, and a
    // negative hDC does not fit the handle's type.
    const Case cases[] = {
        {"no ScaleWidth", {{"ScaleHeight", 0}, {"hDC", 0}}, 15, HostErrorKind::PropertyNotFound,
         {"ScaleWidth"}},
        {"no ScaleHeight", {{"ScaleWidth", 0}, {"hDC", 0}}, 15, HostErrorKind::PropertyNotFound,
         {"ScaleWidth", "ScaleHeight"}},
        {"no hDC", {{"ScaleWidth", 0}, {"ScaleHeight", 0}}, 15, HostErrorKind::PropertyNotFound,
         {"ScaleWidth", "ScaleHeight", "hDC"}},
        {"no twips per pixel", {{"ScaleWidth", 0}, {"ScaleHeight", 0}, {"hDC", 0}}, 0,
         HostErrorKind::DivisionByZero, {}},
        {"hDC not a handle", {{"ScaleWidth", 0}, {"ScaleHeight", 0}, {"hDC", -5}}, 15,
         HostErrorKind::Overflow, {"ScaleWidth", "ScaleHeight", "hDC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the horizontal factor is set; the vertical one keeps its default, so the division
        // by zero comes from the width.
        platform::Screen::SetMetrics({.twipsPerPixelX = c.twipsPerPixelX});
        auto render = std::make_shared<RenderObject>(c.properties);
        cTile tile;
        tile.Initialise(render);
        // No image was loaded, so these errors do not depend on there being something to draw.
        EXPECT_EQ(RaisedKind([&] { tile.TileObject(); }), c.error);
        if (!c.reads.empty()) {
            EXPECT_EQ(render->reads, c.reads);
        }
    }
}

TEST_F(TileObjectTest, NoRenderObjectRaisesObjectNotSet) {
    cTile tile;
    EXPECT_EQ(RaisedKind([&] { tile.TileObject(); }), HostErrorKind::ObjectNotSet);
}

}  // namespace
