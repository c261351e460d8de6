/*
 * Checks the mGDI routines that create, load, copy and destroy a memory DC together with its
 * bitmap. A Surface holds the three handles a routine fills in, starting with stale values so that
 * the tests can see which of them were written. The fixture notes the number of live GDI objects
 * once its own picture exists, and tests return to that number after Destroy(). A parameterised
 * suite then fails the creating steps one after another and checks the handles left behind.
 */
#include "surfaces/mGDI.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/gdi/testing.h"
#include "tests/support/bitmaps.h"
#include "tests/support/host_errors.h"
#include "tests/support/pixels.h"

namespace {

using namespace platform;
using test_support::Grid;
using test_support::ReadGrid;

// Not zero, so an output that reads zero after a call must have been cleared by it.
constexpr Handle kStale = 0xDEADBEEF;  // what the outputs hold before each call

int BitsPixel(HBITMAP hBitmap) {
    // Zeroed first, so a handle that GetObjectA cannot describe gives 0, which matches neither of
    // the formats expected here, 1 and 32.
    BITMAP bm{};
    GetObjectA(hBitmap, sizeof(BITMAP), &bm);
    return bm.bmBitsPixel;
}

// A 4 x 3 one-bit picture: the left half white, the right half black.
std::shared_ptr<Picture> MonoPicture() {
    // A new memory DC holds a one-bit bitmap by default, so a bitmap made compatible with it is
    // one-bit too. Making it compatible with a screen DC would give the colour format.
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 3);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, 2, 3, 0, 0, 0, WHITENESS);
    // A bitmap can be selected into only one DC at a time, so it has to leave this one before the
    // picture's users can select it.
    SelectObject(dc, old);
    DeleteObject(dc);
    return std::make_shared<Picture>(bitmap);
}

// There is no destructor: a test that gets a surface has to call Destroy() itself, or the object
// count stays above the baseline.
struct Surface {
    HDC hDC = kStale;
    HBITMAP hBitmap = kStale;
    HGDIOBJ hOldBitmap = kStale;

    void Destroy() { mGDI::DestroyBitmapDC(hDC, hBitmap, hOldBitmap); }
};

class MemorySurfaces : public ::testing::Test {
protected:
    void SetUp() override {
        bitmapFile_ = dir_.WriteBitmap("pattern.bmp", test_support::PatternGrid(4, 3));
        picture_ = test_support::PictureOf(test_support::PatternGrid(4, 3));
        // Taken last, so the picture made above belongs to the baseline.
        baseline_ = LiveGdiObjects();
    }
    void TearDown() override { ClearCreationFailure(); }

    test_support::TempDir dir_;
    std::string bitmapFile_;
    std::shared_ptr<Picture> picture_;
    std::size_t baseline_ = 0;
};

TEST_F(MemorySurfaces, CreateBitmapDCMakesOneBitOrScreenFormatAndDestroyReleasesIt) {
    for (bool bMono : {true, false}) {
        SCOPED_TRACE(bMono ? "mono" : "colour");
        Surface s;
        ASSERT_TRUE(mGDI::CreateBitmapDC(bMono, s.hDC, s.hBitmap, s.hOldBitmap, 5, 2));
        EXPECT_NE(s.hDC, 0u);
        EXPECT_NE(s.hOldBitmap, 0u);
        EXPECT_EQ(BitsPixel(s.hBitmap), bMono ? 1 : 32);
        // A DC still holding its default one-pixel bitmap could not give back 5 x 2 white pixels.
        BitBlt(s.hDC, 0, 0, 5, 2, 0, 0, 0, WHITENESS);
        EXPECT_EQ(ReadGrid(s.hDC, 0, 0, 5, 2), test_support::SolidGrid(5, 2, 0xFFFFFF))
            << "the new bitmap is selected into the DC";
        s.Destroy();
        EXPECT_EQ(s.hDC, 0u);
        EXPECT_EQ(s.hBitmap, 0u);
        EXPECT_EQ(LiveGdiObjects(), baseline_);
    }
}

// The first call zeroes the DC and bitmap handles, and that makes the second harmless. The old
// bitmap's handle is left as it was, so it says nothing about whether the surface still exists.
TEST_F(MemorySurfaces, DestroyTwiceDoesNothingTheSecondTimeAndKeepsTheOldBitmapField) {
    Surface s;
    ASSERT_TRUE(mGDI::CreateBitmapDC(false, s.hDC, s.hBitmap, s.hOldBitmap, 2, 2));
    const HGDIOBJ old = s.hOldBitmap;
    s.Destroy();
    s.Destroy();
    EXPECT_EQ(s.hDC, 0u);
    EXPECT_EQ(s.hBitmap, 0u);
    EXPECT_EQ(s.hOldBitmap, old);
    EXPECT_EQ(LiveGdiObjects(), baseline_);
}

TEST_F(MemorySurfaces, DestroyWithoutDCReleasesNothing) {
    // The bitmap is made from the desktop's DC, which is given back before the count so that only
    // the bitmap is left over.
    const HDC screen = GetDC(GetDesktopWindow());
    Surface s{0, CreateCompatibleBitmap(screen, 2, 2), 0};
    ReleaseDC(GetDesktopWindow(), screen);
    // With a zero DC the routine leaves the bitmap alone as well: its handle stays set and one
    // object more than the baseline remains, which the test deletes itself.
    s.Destroy();
    EXPECT_NE(s.hBitmap, 0u);
    EXPECT_EQ(LiveGdiObjects(), baseline_ + 1);
    DeleteObject(s.hBitmap);
}

TEST_F(MemorySurfaces, LoadBitmapDCGivesTheFileInColourForBothKinds) {
    for (bool bMono : {true, false}) {
        SCOPED_TRACE(bMono ? "mono" : "colour");
        Surface s;
        ASSERT_TRUE(mGDI::LoadBitmapDC(bMono, bitmapFile_, s.hDC, s.hBitmap, s.hOldBitmap));
        // The kind makes no difference when loading: a mono request also gives 32 bits and the
        // file's full colours.
        EXPECT_EQ(BitsPixel(s.hBitmap), 32);
        EXPECT_EQ(ReadGrid(s.hDC, 0, 0, 4, 3), test_support::PatternGrid(4, 3));
        s.Destroy();
        EXPECT_EQ(LiveGdiObjects(), baseline_);
    }
}

// The copy takes the colour format for bMono False, and the picture's own format for True.
TEST_F(MemorySurfaces, CopyPictureDCCopiesInTheFormatItsKindGives) {
    const Grid white_black = test_support::MakeGrid(
        4, 3, {0xFFFFFF, 0xFFFFFF, 0, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0xFFFFFF, 0xFFFFFF, 0, 0});
    const struct {
        const char* name;
        bool bMono;
        std::shared_ptr<Picture> picture;
        int bitsPixel;
        Grid pixels;
    } cases[] = {
        {"colour picture, colour copy", false, picture_, 32, test_support::PatternGrid(4, 3)},
        {"colour picture, mono copy", true, picture_, 32, test_support::PatternGrid(4, 3)},
        {"mono picture, colour copy", false, MonoPicture(), 32, white_black},
        {"mono picture, mono copy", true, MonoPicture(), 1, white_black},
    };
    // The two mono pictures in the table hold bitmaps of their own, so the baseline from SetUp is
    // too low here.
    baseline_ = LiveGdiObjects();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s;
        ASSERT_TRUE(mGDI::CopyPictureDC(c.bMono, c.picture, s.hDC, s.hBitmap, s.hOldBitmap));
        // A different handle shows that the picture's bitmap was copied and not handed over;
        // Destroy() would otherwise delete it under the picture.
        EXPECT_NE(s.hBitmap, c.picture->Handle());
        EXPECT_EQ(BitsPixel(s.hBitmap), c.bitsPixel);
        EXPECT_EQ(ReadGrid(s.hDC, 0, 0, 4, 3), c.pixels);
        s.Destroy();
        EXPECT_EQ(LiveGdiObjects(), baseline_) << "the temporary DC is released";
    }
}

TEST_F(MemorySurfaces, CopyPictureDCCopyIsIndependentOfThePicture) {
    Surface s;
    ASSERT_TRUE(mGDI::CopyPictureDC(false, picture_, s.hDC, s.hBitmap, s.hOldBitmap));
    BitBlt(s.hDC, 0, 0, 4, 3, 0, 0, 0, WHITENESS);
    // BitmapGrid selects the picture into a DC of its own: the copy left it deselected.
    EXPECT_EQ(test_support::BitmapGrid(picture_->Handle()), test_support::PatternGrid(4, 3));
    s.Destroy();
}

// The DC starts stale and reads zero after the error, so the routine clears it before it touches
// the picture.
TEST_F(MemorySurfaces, CopyPictureDCWithoutPictureRaisesObjectNotSetAndLeaksNothing) {
    Surface s;
    EXPECT_EQ(test_support::RaisedKind([&] {
                  mGDI::CopyPictureDC(false, nullptr, s.hDC, s.hBitmap, s.hOldBitmap);
              }),
              HostErrorKind::ObjectNotSet);
    EXPECT_EQ(s.hDC, 0u);
    EXPECT_EQ(LiveGdiObjects(), baseline_);
}

// What a creating routine is given: a bitmap file, a missing path, a picture.
struct Inputs {
    std::string file;
    std::string missing;
    std::shared_ptr<Picture> picture;
};

using Create = std::function<bool(bool bMono, const Inputs&, Surface&)>;

// Each failing step of each creating routine: the result, what the outputs hold, and that
// releasing them leaves nothing behind. `skip` counts the creating calls that succeed first.
struct FailureCase {
    std::string name;
    int skip;  // -1: no failure injected
    bool bMono;
    Create create;
    bool hDCSet;
    bool hBitmapSet;
};

// Lets gtest print the case's name in a failure message instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const FailureCase& c) { return os << c.name; }

class MemorySurfaceFailures : public MemorySurfaces,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MemorySurfaceFailures, LeaveTheOutputsTheFailingStepGives) {
    const FailureCase& c = GetParam();
    const Inputs inputs{bitmapFile_, (dir_.path() / "missing.bmp").string(), picture_};
    // Armed after the fixture and the inputs are ready, since a creating call made in between
    // would use up one of the skips.
    if (c.skip >= 0) FailNextCreation(c.skip);
    Surface s;
    EXPECT_FALSE(c.create(c.bMono, inputs, s));
    EXPECT_EQ(s.hDC != 0, c.hDCSet);
    EXPECT_EQ(s.hBitmap != 0, c.hBitmapSet);
    EXPECT_EQ(s.hOldBitmap, 0u);
    // Only handles still reported to the caller may be alive. When CreateBitmapDC fails at its
    // bitmap, the DC is set and the bitmap is zero, so exactly one object above the baseline is
    // allowed.
    EXPECT_EQ(LiveGdiObjects(), baseline_ + (c.hDCSet ? 1 : 0) + (c.hBitmapSet ? 1 : 0))
        << "no desktop DC, temporary DC or loaded bitmap left over";
    s.Destroy();
    EXPECT_EQ(LiveGdiObjects(), baseline_);
}

// Builds eight failures for each of the two kinds, sixteen cases in all. The flags at the end of
// each entry tell whether the DC and the bitmap handle are still set after the failure.
std::vector<FailureCase> FailureCases() {
    const Create sized = [](bool bMono, const Inputs&, Surface& s) {
        return mGDI::CreateBitmapDC(bMono, s.hDC, s.hBitmap, s.hOldBitmap, 4, 3);
    };
    const Create load = [](bool bMono, const Inputs& in, Surface& s) {
        return mGDI::LoadBitmapDC(bMono, in.file, s.hDC, s.hBitmap, s.hOldBitmap);
    };
    const Create loadMissing = [](bool bMono, const Inputs& in, Surface& s) {
        return mGDI::LoadBitmapDC(bMono, in.missing, s.hDC, s.hBitmap, s.hOldBitmap);
    };
    const Create copy = [](bool bMono, const Inputs& in, Surface& s) {
        return mGDI::CopyPictureDC(bMono, in.picture, s.hDC, s.hBitmap, s.hOldBitmap);
    };
    std::vector<FailureCase> cases;
    for (bool bMono : {false, true}) {
        const std::string kind = bMono ? " (mono)" : " (colour)";
        const auto add = [&](const char* what, int skip, const Create& create, bool dc,
                             bool bitmap) {
            // The kind goes into the name because gtest needs distinct names for the parameters of
            // one suite.
            cases.push_back({what + kind, skip, bMono, create, dc, bitmap});
        };
        add("CreateBitmapDC, memory DC not made", 0, sized, false, false);
        add("CreateBitmapDC, bitmap not made", 1, sized, true, false);
        add("LoadBitmapDC, missing file", -1, loadMissing, false, false);
        add("LoadBitmapDC, file not loaded", 0, load, false, false);
        // The loaded bitmap is deleted rather than left with no DC to release it.
        add("LoadBitmapDC, memory DC not made", 1, load, false, false);
        add("CopyPictureDC, temporary DC not made", 0, copy, false, false);
        add("CopyPictureDC, memory DC not made", 1, copy, false, false);
        add("CopyPictureDC, bitmap not made", 2, copy, true, false);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFailingStep, MemorySurfaceFailures,
                         ::testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return test_support::ParamName(info.param.name); });

}  // namespace
