#include "sprites/cSpriteBitmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/gdi/testing.h"
#include "tests/support/bitmaps.h"
#include "tests/support/host_errors.h"
#include "tests/support/memory_surface.h"
#include "tests/support/pixels.h"
#include "tests/support/window_dc.h"

using platform::COLORREF;
using platform::HDC;
using test_support::Grid;
using test_support::MakeGrid;
using test_support::PictureOf;
using test_support::RaisedKind;
using test_support::ReadGrid;

// Reads what a sheet holds. Defined here only: one probe for the whole test program.
struct cSpriteBitmapsProbe {
    // Each surface as two digits, DC and bitmap, 1 where the handle is set. (An old-bitmap
    // field keeps its stock handle after a release, until the next create of that surface.)
    static std::string Held(const cSpriteBitmaps& s) {
        const auto surface = [](platform::Handle dc, platform::Handle bitmap) {
            return std::string{dc ? '1' : '0', bitmap ? '1' : '0'};
        };
        return surface(s.m_hSpriteDC, s.m_hSpriteBitmap) + " " +
               surface(s.m_hMaskDC, s.m_hMaskBitmap) + " " +
               surface(s.m_hBuildDC, s.m_hBuildBitmap);
    }
    static Grid Image(const cSpriteBitmaps& s, std::int32_t w, std::int32_t h) {
        return ReadGrid(s.m_hSpriteDC, 0, 0, w, h);
    }
    static Grid Mask(const cSpriteBitmaps& s, std::int32_t w, std::int32_t h) {
        return ReadGrid(s.m_hMaskDC, 0, 0, w, h);
    }
    static COLORREF SpriteBkColor(const cSpriteBitmaps& s) {
        return platform::GetBkColor(s.m_hSpriteDC);
    }
    static int MaskBitsPixel(const cSpriteBitmaps& s) {
        platform::BITMAP bm{};
        platform::GetObjectA(s.m_hMaskBitmap, sizeof(bm), &bm);
        return bm.bmBitsPixel;
    }
    // Cell width, cell height, cells across, cells down.
    static std::vector<std::int32_t> Sizes(const cSpriteBitmaps& s) {
        return {s.m_lCellWidth, s.m_lCellHeight, s.m_lXImageCount, s.m_lYImageCount};
    }
    static std::pair<std::int32_t, std::int32_t> CellPosition(const cSpriteBitmaps& s,
                                                              std::int32_t lCell) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        s.GetCellPosition(lCell, x, y);
        return {x, y};
    }
};

namespace {

using Probe = cSpriteBitmapsProbe;

constexpr COLORREF W = 0xFFFFFF, K = 0x000000, R = 0x0000FF, G = 0x00FF00, B = 0xFF0000,
                   Y = 0x00FFFF;
constexpr COLORREF kGreen = 0x0000FF00;

// A sheet of two 2 x 2 cells: cell 1 is the left half, cell 2 the right.
const Grid kSheet = MakeGrid(4, 2, {R, W, G, B,  //
                                    W, K, G, Y});

// The sheet with its green pixels whitened, as a green transparent colour leaves it.
const Grid kWhitened = MakeGrid(4, 2, {R, W, W, B,  //
                                       W, K, W, Y});

// A colour memory surface of the given pixels, released with itself.
struct Canvas : test_support::MemorySurface {
    explicit Canvas(const Grid& grid) : MemorySurface(false, grid) {}
};

// What a transparent draw of `cell` at (x, y) must give: the sheet's pixel where it is not the
// transparent colour, the destination's everywhere else.
Grid Composed(const Grid& dest, const Grid& sheet, std::int32_t cellW, std::int32_t cellH,
              std::int32_t cell, std::int32_t x, std::int32_t y, COLORREF key) {
    Grid out = dest;
    const std::int32_t sx = (cell - 1) * cellW;
    for (std::int32_t row = 0; row < cellH; ++row)
        for (std::int32_t col = 0; col < cellW; ++col) {
            const std::int32_t dx = x + col, dy = y + row;
            if (dx < 0 || dy < 0 || dx >= dest.width || dy >= dest.height) continue;
            const COLORREF p = sheet.at(sx + col, row);
            if (p != key) out.pixels[dy * dest.width + dx] = p;
        }
    return out;
}

class SpriteSheet : public ::testing::Test {
protected:
    void SetUp() override {
        sheetFile_ = dir_.WriteBitmap("sheet.bmp", kSheet);
        baseline_ = platform::LiveGdiObjects();
    }
    void TearDown() override { platform::ClearCreationFailure(); }

    test_support::TempDir dir_;
    std::string sheetFile_;
    std::size_t baseline_ = 0;
};

// ---- Mask building ----

TEST_F(SpriteSheet, BuiltMaskIsWhiteOverOpaqueAndImageIsWhiteUnderTheTransparentColour) {
    const struct {
        const char* name;
        COLORREF key;
        Grid mask;
        Grid image;
    } cases[] = {
        {"white: image untouched", W,
         MakeGrid(4, 2, {W, K, W, W, K, W, W, W}), kSheet},
        {"green: green whitened, white pixels opaque", kGreen,
         MakeGrid(4, 2, {W, W, K, W, W, W, K, W}), MakeGrid(4, 2, {R, W, W, B, W, K, W, Y})},
        {"black", K, MakeGrid(4, 2, {W, W, W, W, W, K, W, W}),
         MakeGrid(4, 2, {R, W, G, B, W, W, G, Y})},
        {"a colour not in the image", 0x123456, test_support::SolidGrid(4, 2, W), kSheet},
    };
    for (const auto& c : cases) {
        for (bool fromFile : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (fromFile ? ", from file" : ", from picture"));
            const auto picture = PictureOf(kSheet);
            cSpriteBitmaps sheet;
            ASSERT_TRUE(fromFile ? sheet.CreateFromFile(sheetFile_, 2, 1, "", c.key)
                                 : sheet.CreateFromPicture(picture, 2, 1, nullptr, c.key));
            EXPECT_EQ(Probe::MaskBitsPixel(sheet), 1);
            EXPECT_EQ(Probe::Mask(sheet, 4, 2), c.mask);
            EXPECT_EQ(Probe::Image(sheet, 4, 2), c.image);
            EXPECT_EQ(Probe::SpriteBkColor(sheet), W) << "the sprite DC keeps its default";
        }
    }
}

TEST_F(SpriteSheet, CreateFromPictureLeavesThePictureAlone) {
    const auto picture = PictureOf(kSheet);
    cSpriteBitmaps sheet;
    ASSERT_TRUE(sheet.CreateFromPicture(picture, 2, 1, nullptr, kGreen));
    // BitmapGrid fails when the picture was left selected into a DC.
    EXPECT_EQ(test_support::BitmapGrid(picture->Handle()), kSheet);
}

TEST_F(SpriteSheet, DefaultsMakeWhiteTransparent) {
    cSpriteBitmaps sheet;
    ASSERT_TRUE(sheet.CreateFromFile(sheetFile_, 2, 1));
    EXPECT_EQ(Probe::Mask(sheet, 4, 2), MakeGrid(4, 2, {W, K, W, W, K, W, W, W}));
    EXPECT_EQ(Probe::Image(sheet, 4, 2), kSheet);
    cSpriteBitmaps fromPicture;
    ASSERT_TRUE(fromPicture.CreateFromPicture(PictureOf(kSheet), 2, 1));
    EXPECT_EQ(Probe::Mask(fromPicture, 4, 2), MakeGrid(4, 2, {W, K, W, W, K, W, W, W}));
}

// A supplied mask is used as it is, in the colour format its loading gives, and the
// transparent colour passed beside it changes nothing.
TEST_F(SpriteSheet, SuppliedMaskIsUsedAsItIs) {
    // Only the white pixel at (0, 1) is transparent; the one at (1, 0) is opaque white.
    const Grid mask = MakeGrid(4, 2, {W, W, W, W, K, W, W, W});
    const std::string maskFile = dir_.WriteBitmap("mask.bmp", mask);
    for (bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "mask file" : "mask picture");
        cSpriteBitmaps sheet;
        ASSERT_TRUE(fromFile ? sheet.CreateFromFile(sheetFile_, 2, 1, maskFile, kGreen)
                             : sheet.CreateFromPicture(PictureOf(kSheet), 2, 1, PictureOf(mask),
                                                       kGreen));
        EXPECT_EQ(Probe::MaskBitsPixel(sheet), 32);
        EXPECT_EQ(Probe::Mask(sheet, 4, 2), mask);
        EXPECT_EQ(Probe::Image(sheet, 4, 2), kSheet);

        const Grid dest = test_support::PatternGrid(2, 2);
        const Canvas canvas(dest);
        sheet.TransparentDraw(canvas.dc(), 0, 0, 1, false);
        EXPECT_EQ(canvas.pixels(), MakeGrid(2, 2, {R, W, dest.at(0, 1), K}));
    }
}

// ---- Drawing ----

TEST_F(SpriteSheet, TransparentDrawShowsTheCellOverTheDestinationThroughBothPaths) {
    const struct {
        const char* name;
        COLORREF key;
        std::int32_t cell, x, y;
    } cases[] = {
        {"cell 1, white key", W, 1, 1, 1},
        {"cell 2, white key", W, 2, 3, 2},
        {"cell 1, green key keeps opaque white", kGreen, 1, 2, 0},
        {"cell 2, green key", kGreen, 2, 0, 2},
        {"cell 2 over the top-left corner", kGreen, 2, -1, -1},
        {"cell 1 over the bottom-right corner", W, 1, 5, 3},
    };
    const Grid dest = test_support::PatternGrid(6, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cSpriteBitmaps sheet;
        ASSERT_TRUE(sheet.CreateFromFile(sheetFile_, 2, 1, "", c.key));
        const Grid expected = Composed(dest, kSheet, 2, 2, c.cell, c.x, c.y, c.key);
        for (bool bUseBuildDC : {true, false}) {
            SCOPED_TRACE(bUseBuildDC ? "through the build surface" : "straight");
            const Canvas canvas(dest);
            sheet.TransparentDraw(canvas.dc(), c.x, c.y, c.cell, bUseBuildDC);
            EXPECT_EQ(canvas.pixels(), expected);
        }
        SCOPED_TRACE("through the build surface, destination colours changed");
        const Canvas canvas(dest);
        platform::SetBkColor(canvas.dc(), 0x336699);
        platform::SetTextColor(canvas.dc(), 0x996633);
        sheet.TransparentDraw(canvas.dc(), c.x, c.y, c.cell);
        EXPECT_EQ(canvas.pixels(), expected);
    }
}

// Through the build surface the destination receives the finished cell in one transfer.
TEST_F(SpriteSheet, BuildPathWritesOnlyTheCellRectangleOnce) {
    cSpriteBitmaps sheet;
    ASSERT_TRUE(sheet.CreateFromFile(sheetFile_, 2, 1, "", kGreen));
    const Grid dest = test_support::PatternGrid(6, 4);
    const test_support::WindowDc window(dest);

    sheet.TransparentDraw(window.dc(), 3, 1, 2, true);
    EXPECT_EQ(window.drawn(), (std::vector<platform::Rect>{{3, 1, 2, 2}}));
    EXPECT_EQ(window.pixels(), Composed(dest, kSheet, 2, 2, 2, 3, 1, kGreen));
}

TEST_F(SpriteSheet, DirectBltSpriteDrawsTheCellAsTheImageHoldsIt) {
    cSpriteBitmaps sheet;
    ASSERT_TRUE(sheet.CreateFromFile(sheetFile_, 2, 1, "", kGreen));
    const Canvas canvas(test_support::PatternGrid(2, 2));
    sheet.DirectBltSprite(canvas.dc(), 0, 0, 2);
    EXPECT_EQ(canvas.pixels(), MakeGrid(2, 2, {W, B, W, Y}));
}

TEST_F(SpriteSheet, DrawingCreatesNoGraphicsObject) {
    cSpriteBitmaps sheet;
    ASSERT_TRUE(sheet.CreateFromFile(sheetFile_, 2, 1, "", kGreen));
    const Canvas canvas(test_support::PatternGrid(6, 4));
    const std::size_t live = platform::LiveGdiObjects();
    for (int i = 0; i < 1000; ++i) {
        sheet.TransparentDraw(canvas.dc(), i % 5, i % 3, 1 + i % 2, i % 2 == 0);
        sheet.DirectBltSprite(canvas.dc(), i % 5, i % 3, 1 + i % 2);
        ASSERT_EQ(platform::LiveGdiObjects(), live);
    }
}

// ---- Cells ----

TEST_F(SpriteSheet, CellPositionsFollowTheGridRowByRowWithoutClamping) {
    const struct {
        const char* name;
        std::int32_t width, height, across, down, cell;
        std::int32_t cellW, cellH, x, y;
    } cases[] = {
        {"384 x 32 by 12: cell 1", 384, 32, 12, 1, 1, 32, 32, 0, 0},
        {"384 x 32 by 12: cell 12", 384, 32, 12, 1, 12, 32, 32, 352, 0},
        {"100 across by 12: last 4 columns unused", 100, 10, 12, 1, 12, 8, 10, 88, 0},
        {"4 across: cell 5 starts row 2", 8, 8, 4, 2, 5, 2, 4, 0, 4},
        {"beyond the last cell", 8, 8, 4, 2, 9, 2, 4, 0, 8},
        {"cell 0, 4 across", 8, 8, 4, 2, 0, 2, 4, -2, 0},
        {"cell 0, 1 across", 8, 8, 1, 2, 0, 8, 4, 0, -4},
        {"negative cell truncates toward zero", 8, 8, 4, 2, -5, 2, 4, -4, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cSpriteBitmaps sheet;
        ASSERT_TRUE(sheet.CreateFromPicture(
            PictureOf(test_support::SolidGrid(c.width, c.height, R)), c.across, c.down));
        EXPECT_EQ(sheet.CellWidth(), c.cellW);
        EXPECT_EQ(sheet.CellHeight(), c.cellH);
        EXPECT_EQ(Probe::CellPosition(sheet, c.cell), std::make_pair(c.x, c.y));
    }
}

// ---- Host errors ----

TEST_F(SpriteSheet, DrawingRaisesDivisionByZeroOnASheetWithNoCellsAndOverflowOnWildCells) {
    using platform::HostErrorKind;
    cSpriteBitmaps empty;
    cSpriteBitmaps sheet;  // one cell of 4 x 2
    ASSERT_TRUE(sheet.CreateFromFile(sheetFile_, 1, 1));
    const Canvas canvas(test_support::PatternGrid(4, 4));
    const HDC dc = canvas.dc();
    const struct {
        const char* name;
        cSpriteBitmaps& sheet;
        std::int32_t cell;
        HostErrorKind error;
    } cases[] = {
        {"never created", empty, 1, HostErrorKind::DivisionByZero},
        {"most negative cell", sheet, INT_MIN, HostErrorKind::Overflow},
        {"source y beyond 32 bits", sheet, INT_MAX, HostErrorKind::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RaisedKind([&] { c.sheet.TransparentDraw(dc, 0, 0, c.cell, true); }), c.error);
        EXPECT_EQ(RaisedKind([&] { c.sheet.TransparentDraw(dc, 0, 0, c.cell, false); }), c.error);
        EXPECT_EQ(RaisedKind([&] { c.sheet.DirectBltSprite(dc, 0, 0, c.cell); }), c.error);
        EXPECT_EQ(canvas.pixels(), test_support::PatternGrid(4, 4));
    }
}

// A zero count divides by zero after the mask is made: counts are stored only once the width
// is known, and the cell size only once both are.
TEST_F(SpriteSheet, ZeroCellCountRaisesDivisionByZeroOutOfTheCreate) {
    const struct {
        const char* name;
        std::int32_t across, down;
        std::vector<std::int32_t> sizes;
    } cases[] = {
        {"zero across", 0, 1, {4, 2, 1, 1}},
        {"zero down", 2, 0, {4, 2, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cSpriteBitmaps sheet;
        ASSERT_TRUE(sheet.CreateFromFile(sheetFile_, 1, 1));
        EXPECT_EQ(RaisedKind([&] { sheet.CreateFromFile(sheetFile_, c.across, c.down); }),
                  platform::HostErrorKind::DivisionByZero);
        EXPECT_EQ(Probe::Held(sheet), "11 11 00");
        EXPECT_EQ(Probe::Sizes(sheet), c.sizes);
    }
    EXPECT_EQ(platform::LiveGdiObjects(), baseline_);
}

// ---- Failing creates ----

// Each failing step of a create, made to fail after `skip` successful creating calls, on a
// sheet first created whole with 1 x 1 cells; the failing create asks for 2 x 1.
struct CreateFailure {
    std::string name;
    bool fromFile;
    bool maskSupplied;
    COLORREF key;
    int skip;           // -1: nothing injected, the path itself fails
    bool missingFile;   // the sheet's file (or, with maskSupplied, the mask's) is missing
    std::string held;   // DC and bitmap of the sprite, mask and build surfaces
    bool cellsSet;      // the create reached the cell size
    bool imageWhitened; // the transparent colour was whitened in the image
};

std::ostream& operator<<(std::ostream& os, const CreateFailure& c) { return os << c.name; }

// The DCs and bitmaps a `held` pattern names.
std::size_t ObjectsHeld(const std::string& held) {
    return static_cast<std::size_t>(std::count(held.begin(), held.end(), '1'));
}

class FailingCreate : public SpriteSheet, public ::testing::WithParamInterface<CreateFailure> {};

TEST_P(FailingCreate, ReturnsFalseAndKeepsWhatItMadeUntilReleased) {
    const CreateFailure& c = GetParam();
    const std::string maskFile = dir_.WriteBitmap("mask.bmp", test_support::SolidGrid(4, 2, W));
    const std::string missing = (dir_.path() / "missing.bmp").string();
    const auto picture = PictureOf(kSheet);
    const auto maskPicture = PictureOf(test_support::SolidGrid(4, 2, W));
    const std::size_t inputs = platform::LiveGdiObjects();

    auto sheet = std::make_shared<cSpriteBitmaps>();
    ASSERT_TRUE(sheet->CreateFromFile(sheetFile_, 1, 1));
    if (c.skip >= 0) platform::FailNextCreation(c.skip);
    const std::string sprite = c.missingFile && !c.maskSupplied ? missing : sheetFile_;
    const std::string mask = c.missingFile ? missing : maskFile;
    const bool result =
        c.fromFile ? sheet->CreateFromFile(sprite, 2, 1, c.maskSupplied ? mask : "", c.key)
                   : sheet->CreateFromPicture(picture, 2, 1,
                                              c.maskSupplied ? maskPicture : nullptr, c.key);
    platform::ClearCreationFailure();

    EXPECT_FALSE(result);
    EXPECT_EQ(Probe::Held(*sheet), c.held);
    EXPECT_EQ(Probe::Sizes(*sheet),
              (c.cellsSet ? std::vector<std::int32_t>{2, 2, 2, 1}
                          : std::vector<std::int32_t>{4, 2, 1, 1}));
    if (c.held.starts_with("11")) {
        EXPECT_EQ(Probe::Image(*sheet, 4, 2), c.imageWhitened ? kWhitened : kSheet);
    }
    EXPECT_EQ(platform::LiveGdiObjects(), inputs + ObjectsHeld(c.held))
        << "the first create's surfaces are released, nothing else is left";

    // Cell 1 drawn at the origin with what was made. An unset DC draws nothing; a DC made
    // without its bitmap holds the black one-pixel default.
    const Grid dest = test_support::PatternGrid(5, 3);
    const Grid image = c.imageWhitened ? kWhitened : kSheet;
    const std::int32_t cellW = c.cellsSet ? 2 : 4;  // the cells of the first create otherwise
    const auto overCell = [&](COLORREF (*combine)(COLORREF d, COLORREF s)) {
        Grid out = dest;
        for (std::int32_t y = 0; y < 2; ++y)
            for (std::int32_t x = 0; x < cellW; ++x)
                out.pixels[y * dest.width + x] = combine(dest.at(x, y), image.at(x, y));
        return out;
    };
    const auto copy = [](COLORREF, COLORREF s) { return s; };
    Grid blackCorner = dest;
    blackCorner.pixels[0] = K;
    const auto shown = [&](const std::function<void(HDC)>& draw) {
        const Canvas canvas(dest);
        draw(canvas.dc());
        return canvas.pixels();
    };
    const std::string spriteHeld = c.held.substr(0, 2), buildHeld = c.held.substr(6, 2);

    const Grid direct = spriteHeld == "11" ? overCell(copy)
                        : spriteHeld == "10" ? blackCorner
                                             : dest;
    EXPECT_EQ(shown([&](HDC dc) { sheet->DirectBltSprite(dc, 0, 0, 1); }), direct);

    // Without a whole image no mask was made, and the image ANDs in as the direct copy shows.
    // The mask reached the cell size only once it was whole; a mask DC without its bitmap or
    // with a blank one ORs in black, which changes nothing, so the image is ANDed in alone.
    Grid straight = direct;
    if (spriteHeld == "11") {
        straight = !c.cellsSet      ? overCell([](COLORREF d, COLORREF s) { return d & s; })
                   : c.maskSupplied ? overCell(copy)  // a white mask: every pixel opaque
                                    : Composed(dest, kSheet, 2, 2, 1, 0, 0, c.key);
    }
    EXPECT_EQ(shown([&](HDC dc) { sheet->TransparentDraw(dc, 0, 0, 1, false); }), straight);

    // A one-pixel one-bit build surface ends black under the opaque red top-left pixel.
    const Grid built = buildHeld == "10" ? blackCorner : dest;
    EXPECT_EQ(shown([&](HDC dc) { sheet->TransparentDraw(dc, 0, 0, 1, true); }), built);

    sheet.reset();
    EXPECT_EQ(platform::LiveGdiObjects(), inputs);
}

std::vector<CreateFailure> CreateFailures() {
    const COLORREF white = W;
    return {
        // From a file, building a white mask: sheet file, sprite DC, mask DC and bitmap, build.
        {"file: sheet missing", true, false, white, -1, true, "00 00 00", false, false},
        {"file: sheet not loaded", true, false, white, 0, false, "00 00 00", false, false},
        {"file: sprite DC not made", true, false, white, 1, false, "00 00 00", false, false},
        {"file: mask DC not made", true, false, white, 2, false, "11 00 00", false, false},
        {"file: mask bitmap not made", true, false, white, 3, false, "11 10 00", false, false},
        {"file: build DC not made", true, false, white, 4, false, "11 11 00", true, false},
        {"file: build bitmap not made", true, false, white, 5, false, "11 11 10", true, false},
        // Building a green mask adds the temporary surface after the mask surface.
        {"green: temporary DC not made", true, false, kGreen, 4, false, "11 11 00", false,
         false},
        {"green: temporary bitmap not made", true, false, kGreen, 5, false, "11 11 00", false,
         false},
        {"green: build DC not made", true, false, kGreen, 6, false, "11 11 00", true, true},
        // A mask file: sheet file, sprite DC, mask file, mask DC, build.
        {"mask file missing", true, true, white, -1, true, "11 00 00", false, false},
        {"mask file not loaded", true, true, white, 2, false, "11 00 00", false, false},
        {"mask file DC not made", true, true, white, 3, false, "11 00 00", false, false},
        {"mask file, build DC not made", true, true, white, 4, false, "11 11 00", true, false},
        // From a picture: temporary DC, sprite DC, sprite bitmap, then the mask and build.
        {"picture: temporary DC not made", false, false, white, 0, false, "00 00 00", false,
         false},
        {"picture: sprite DC not made", false, false, white, 1, false, "00 00 00", false,
         false},
        {"picture: sprite bitmap not made", false, false, white, 2, false, "10 00 00", false,
         false},
        {"picture: mask DC not made", false, false, white, 3, false, "11 00 00", false, false},
        {"picture: mask bitmap not made", false, false, white, 4, false, "11 10 00", false,
         false},
        {"picture: build DC not made", false, false, white, 5, false, "11 11 00", true, false},
        {"picture: build bitmap not made", false, false, white, 6, false, "11 11 10", true,
         false},
        {"mask picture: temporary DC not made", false, true, white, 3, false, "11 00 00",
         false, false},
        {"mask picture: DC not made", false, true, white, 4, false, "11 00 00", false, false},
        {"mask picture: bitmap not made", false, true, white, 5, false, "11 10 00", false,
         false},
    };
}

INSTANTIATE_TEST_SUITE_P(EveryFailingStep, FailingCreate, ::testing::ValuesIn(CreateFailures()),
                         [](const auto& info) { return test_support::ParamName(info.param.name); });

// ---- Ownership ----

TEST_F(SpriteSheet, SharedSheetLivesUntilItsLastHolderLetsGo) {
    auto game = std::make_shared<cSpriteBitmaps>();
    ASSERT_TRUE(game->CreateFromFile(sheetFile_, 2, 1));
    std::shared_ptr<cSpriteBitmaps> sprite = game;
    game.reset();
    const Canvas canvas(test_support::PatternGrid(2, 2));
    sprite->DirectBltSprite(canvas.dc(), 0, 0, 1);
    EXPECT_EQ(canvas.pixels(), MakeGrid(2, 2, {R, W, W, K}));
    sprite.reset();
    EXPECT_EQ(platform::LiveGdiObjects(), baseline_ + 2) << "only the canvas is left";
}

}  // namespace
