/*
 * Drives a form through its life on an in-memory backend: showing, painting, pumping events,
 * closing, and running under a script of keys and frames. The fixture installs a fresh backend and
 * records each batch of rectangles it presents, while TestForm logs its handler calls, so a test
 * can compare pixels, batches and call order. DoEvents is the step that moves things on: queued
 * window events, scripted keys and pending drawing take effect there. Backend, host options and
 * key state are shared by the whole process, so SetUp or the test itself has to set them before
 * the form is shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/stage.h"
#include "platform/errors.h"
#include "platform/gdi.h"
#include "platform/gdi/window_dc.h"
#include "platform/headless/headless_backend.h"
#include "platform/host.h"
#include "platform/run_control.h"
#include "platform/host/backend.h"
#include "platform/keyboard.h"
#include "tests/support/host_errors.h"

namespace {

using game::kStageHeight;
using game::kStageWidth;
using platform::Rect;
using platform::WindowEvent;

const Rect kWholeClient{0, 0, kStageWidth, kStageHeight};

constexpr std::uint32_t kBackStored = 0x00F0F0F0;  // the form's background colour
constexpr std::uint32_t kWhite = 0x00FFFFFF;

// A form laid out like the game's window, whose handlers the test fills in.
class TestForm : public platform::Form {
public:
    TestForm() {
        Caption("Form1");
        ClientSize(game::kStageWidthTwips, game::kStageHeightTwips);
        AddLabel({"Game", "Game", 7320.0f, 120.0f, 1275.0f, 255.0f});
    }

    // The log entry comes after the hook returns, so a hook that pumps events sees its close
    // requests logged before "load returned".
    void Load() override {
        if (onLoad) onLoad(*this);
        log.push_back("load returned");
    }
    // Leaving onClose unset keeps cancel as the host passed it.
    void CloseRequest(bool& cancel, platform::CloseReason) override {
        log.push_back("close request");
        if (onClose) onClose(cancel);
    }

    std::function<void(TestForm&)> onLoad;
    std::function<void(bool&)> onClose;
    std::vector<std::string> log;

protected:
    void ReleaseMembers() override { log.push_back("released"); }
};

// Holds the backend, the form and the recorded batches for one test. The form is shown by the test
// and not by SetUp, so options and hooks can still be changed first.
class FormTest : public testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<platform::headless::HeadlessBackend>(platform::Size{800, 600});
        // The pointer is taken before the move because InstallBackend takes over ownership. It is
        // borrowed, and must not be used once another backend, or none, is installed.
        headless = backend.get();
        platform::InstallBackend(std::move(backend));
        // Default options replace whatever script or frame cap an earlier test configured.
        platform::ConfigureHost({});
        // The span is copied into a vector, since the rectangles are looked at long after the
        // callback has returned.
        headless->OnPresent([this](std::span<const Rect> rects) {
            presents.emplace_back(rects.begin(), rects.end());
        });
        form = std::make_shared<TestForm>();
    }
    void TearDown() override {
        // The form is let go while its backend is still installed.
        form.reset();
        platform::InstallBackend(nullptr);
    }

    // Draws a white rectangle into the window's DC.
    void DrawWhite(Rect r) { platform::BitBlt(form->hDC(), r.x, r.y, r.w, r.h, 0, 0, 0, platform::WHITENESS); }

    platform::headless::HeadlessBackend* headless = nullptr;
    std::vector<std::vector<Rect>> presents;
    std::shared_ptr<TestForm> form;
};

TEST_F(FormTest, RemovingTheBackendLeavesTheScreenOfNoBackend) {
    EXPECT_FLOAT_EQ(platform::Screen::Height(), 600.0f * 15.0f);
    platform::InstallBackend(nullptr);
    // Sizes are in twips, 15 to a pixel, so the fallback screen of 1024 x 768 pixels reads as
    // 15360 x 11520.
    EXPECT_FLOAT_EQ(platform::Screen::Width(), 1024.0f * 15.0f);
    EXPECT_FLOAT_EQ(platform::Screen::Height(), 768.0f * 15.0f);
}

TEST_F(FormTest, ShowOpensTheLaidOutWindowPaintedWithBackgroundAndLabel) {
    EXPECT_FLOAT_EQ(platform::Screen::Width(), 800.0f * 15.0f);
    form->Show();
    ASSERT_TRUE(headless->WindowOpen());
    EXPECT_EQ(headless->Title(), "Form1");
    EXPECT_EQ(headless->ClientSize(), (platform::Size{kStageWidth, kStageHeight}));
    EXPECT_FLOAT_EQ(form->ScaleWidth(), game::kStageWidthTwips);
    EXPECT_FLOAT_EQ(form->ScaleHeight(), game::kStageHeightTwips);

    // The label "Game" lies at 7320,120 twips, 1275 x 255: pixels 488,8, 85 x 17.
    const Rect label{488, 8, 85, 17};
    int textPixels = 0;
    for (std::int32_t y = 0; y < kStageHeight; ++y) {
        for (std::int32_t x = 0; x < kStageWidth; ++x) {
            const std::uint32_t pixel = headless->PixelAt(x, y);
            const bool inLabel = x >= label.x && x < label.x + label.w && y >= label.y &&
                                 y < label.y + label.h;
            // Text is drawn in 0, which differs from the background, so each pixel is one or the
            // other. A stray text pixel is counted and the scan goes on, but any third colour ends
            // the test at once.
            if (pixel == 0) {
                EXPECT_TRUE(inLabel) << "text at " << x << "," << y;
                ++textPixels;
            } else {
                ASSERT_EQ(pixel, kBackStored) << "at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(textPixels, 40) << "four glyphs are drawn";
}

TEST_F(FormTest, PropertiesAreReadByName) {
    const std::shared_ptr<const platform::Object> object = form;
    EXPECT_DOUBLE_EQ(platform::ReadProperty(object, "ScaleWidth"), game::kStageWidthTwips);
    EXPECT_DOUBLE_EQ(platform::ReadProperty(object, "ScaleHeight"), game::kStageHeightTwips);
    EXPECT_DOUBLE_EQ(platform::ReadProperty(object, "hDC"), form->hDC());
    EXPECT_NE(form->hDC(), 0u);
    EXPECT_EQ(test_support::RaisedKind([&] { platform::ReadProperty(object, "Width"); }),
              platform::HostErrorKind::PropertyNotFound)
        << "an unknown property is an error";
}

TEST_F(FormTest, RefreshPaintsAndPresentsTheWholeClientAtOnce) {
    form->Show();
    DrawWhite({10, 10, 5, 5});
    ASSERT_EQ(headless->PixelAt(12, 12), kWhite);
    form->Refresh();
    EXPECT_EQ(headless->PixelAt(12, 12), kBackStored) << "painted from its colour, not kept";
    // A single batch also shows that neither Show nor drawing into the DC presents anything by
    // itself.
    ASSERT_EQ(presents.size(), 1u);
    EXPECT_EQ(presents[0], (std::vector<Rect>{kWholeClient}));
}

TEST_F(FormTest, EachPumpPresentsWhatWasDrawnSinceTheLastInOneBatch) {
    form->Show();
    DrawWhite({10, 20, 5, 6});
    DrawWhite({590, 390, 20, 20});  // clipped to the client area
    platform::DoEvents();
    platform::DoEvents();
    ASSERT_EQ(presents.size(), 2u);
    // The client area is 595 x 396 pixels, so the 20 x 20 rectangle at 590,390 keeps 5 columns and
    // 6 rows. The two rectangles stay separate and in drawing order.
    EXPECT_EQ(presents[0], (std::vector<Rect>{{10, 20, 5, 6}, {590, 390, 5, 6}}));
    EXPECT_TRUE(presents[1].empty()) << "nothing drawn, nothing presented";
    EXPECT_EQ(headless->PixelAt(12, 22), kWhite);
}

TEST_F(FormTest, AfterAnExposeTheWholePictureIsShownAgainAsItWasDrawn) {
    form->Show();
    DrawWhite({100, 100, 10, 10});
    platform::DoEvents();
    headless->Expose();
    platform::DoEvents();
    ASSERT_EQ(presents.size(), 2u);
    EXPECT_EQ(presents[1], (std::vector<Rect>{kWholeClient}));
    EXPECT_EQ(headless->PixelAt(105, 105), kWhite) << "what was drawn, not the form's colour";
    EXPECT_EQ(headless->PixelAt(95, 95), kBackStored);
    EXPECT_FLOAT_EQ(form->ScaleWidth(), game::kStageWidthTwips) << "the picture keeps its size";

    DrawWhite({10, 10, 5, 5});
    platform::DoEvents();
    EXPECT_EQ(presents.back(), (std::vector<Rect>{{10, 10, 5, 5}})) << "once";
}

TEST_F(FormTest, CloseRequestUnloadsUnlessCancelledAndTheDcOutlivesTheWindow) {
    int requests = 0;
    // The first request sets cancel to true and the second to false, so one handler covers both
    // outcomes.
    form->onClose = [&](bool& cancel) { cancel = ++requests == 1; };
    form->Show();
    const platform::HDC hdc = form->hDC();
    headless->Queue({WindowEvent::Type::CloseRequest, 0});
    platform::DoEvents();
    EXPECT_TRUE(headless->WindowOpen()) << "cancelled";
    headless->Queue({WindowEvent::Type::CloseRequest, 0});
    platform::DoEvents();
    EXPECT_FALSE(headless->WindowOpen());
    EXPECT_EQ(requests, 2);

    // The count is taken after the close, so the later pump can be shown to add no batch, not even
    // an empty one.
    const auto presented = presents.size();
    EXPECT_EQ(form->hDC(), hdc);
    DrawWhite({0, 0, 10, 10});
    EXPECT_TRUE(platform::DrawnRects(hdc).empty()) << "drawing after the close does nothing";
    platform::DoEvents();
    EXPECT_EQ(presents.size(), presented);
}

TEST_F(FormTest, KeyEventsOfAPumpReachTheKeyState) {
    form->Show();
    headless->Queue({WindowEvent::Type::KeyDown, platform::VK_RIGHT});
    headless->Queue({WindowEvent::Type::KeyUp, platform::VK_RIGHT});
    platform::DoEvents();
    // The high bit means the key is down now, the low bit that it was pressed since the last read.
    // Both events arrive in one pump, so the key is already up but its press is still reported.
    EXPECT_EQ(platform::GetAsyncKeyState(platform::VK_RIGHT), 0x0001) << "a tap counts";
}

TEST_F(FormTest, AKeyScriptHoldsExactlyItsCodesFromItsFrameOn) {
    // Press bits left by an earlier test would change the first reads below.
    platform::ResetKeyboard();
    platform::ConfigureHost({.keys = {{1, {'A', platform::VK_F1}}, {2, {platform::VK_F1}}}});
    form->Show();
    // Frame 1's keys are in force as soon as the form is shown, before any pump. This read also
    // uses up the press bit, which is why the next read of 'A' gives 0 and not 1.
    EXPECT_EQ(platform::GetAsyncKeyState('A'), static_cast<std::int16_t>(0x8001));
    EXPECT_EQ(platform::GetAsyncKeyState(platform::VK_F1), static_cast<std::int16_t>(0x8001));
    headless->Queue({WindowEvent::Type::KeyDown, platform::VK_ESCAPE});
    platform::DoEvents();
    EXPECT_EQ(platform::GetAsyncKeyState('A'), 0) << "left out of frame 2's keys";
    EXPECT_EQ(platform::GetAsyncKeyState(platform::VK_F1), static_cast<std::int16_t>(0x8000))
        << "held on, not pressed again";
    EXPECT_EQ(platform::GetAsyncKeyState(platform::VK_ESCAPE), 0x0001)
        << "the window's key is up from frame 2, but its press was seen";
}

TEST_F(FormTest, RunFormPumpsUntilTheScriptedCloseThenReleasesTheMembers) {
    platform::ConfigureHost({.closeAfterFrames = 3, .keys = {{1, {platform::VK_LEFT}}, {3, {}}}});
    std::vector<std::int16_t> left;
    form->onLoad = [&](TestForm& self) {
        self.Show();
        DrawWhite({10, 20, 5, 6});
        // The loop runs two turns past the scripted close at frame 3. DoEvents still returns after
        // the unload, those turns are not counted as frames, and Load gets to finish before the
        // members are released.
        for (int frame = 1; frame <= 5; ++frame) {
            left.push_back(platform::GetAsyncKeyState(platform::VK_LEFT));
            platform::DoEvents();
        }
    };
    EXPECT_EQ(platform::RunForm(form), 0);
    EXPECT_EQ(form->log, (std::vector<std::string>{"close request", "load returned", "released"}));
    EXPECT_EQ(platform::LastRunStats().frames, 3);
    EXPECT_EQ(left, (std::vector<std::int16_t>{static_cast<std::int16_t>(0x8001),
                                               static_cast<std::int16_t>(0x8000), 0, 0, 0}))
        << "keys held from frame 1, released at frame 3";
    const platform::WindowImage& image = platform::LastWindowImage();
    ASSERT_EQ(image.width, kStageWidth);
    ASSERT_EQ(image.height, kStageHeight);
    ASSERT_EQ(image.pixels.size(), std::size_t{kStageWidth} * kStageHeight);
    // The rectangle covers x 10 to 14 and y 20 to 25, so 12,22 lies inside it and 15,22 is the
    // first pixel to its right.
    EXPECT_EQ(image.pixels[22 * kStageWidth + 12], kWhite) << "what was drawn before the unload";
    EXPECT_EQ(image.pixels[22 * kStageWidth + 15], kBackStored) << "just right of it";
}

TEST_F(FormTest, ACappedRunReportsTheCapAsItsRate) {
    constexpr double kCap = 20.0;
    platform::HostOptions options;
    options.closeAfterFrames = 3;
    options.framesPerSecond = kCap;
    platform::ConfigureHost(options);
    form->onLoad = [](TestForm& self) {
        self.Show();
        for (int frame = 1; frame <= 3; ++frame) platform::DoEvents();
    };
    EXPECT_EQ(platform::RunForm(form), 0);
    const platform::RunStats stats = platform::LastRunStats();
    ASSERT_EQ(stats.frames, 3);
    // Each frame lasts its share of a second, the last one included.
    EXPECT_GE(stats.seconds, 3 / kCap);
    EXPECT_GT(stats.frames / stats.seconds, kCap / 2);
}

TEST_F(FormTest, AHostErrorInAnEventHandlerIsReportedAndEndsWithStatus1) {
    // In this style the child process starts the test program again and runs this test up to the
    // statement that should exit, instead of carrying on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    form->onLoad = [](TestForm&) { platform::RaiseOverflow(); };
    // RunForm runs in the child, so the form here stays unshown and can be used again with other
    // handlers.
    EXPECT_EXIT(platform::RunForm(form), testing::ExitedWithCode(1), "^Host error 6: Overflow\n$");

    form->onLoad = [](TestForm& self) {
        self.Show();
        // The loop has no end of its own: the queued close request makes onClose raise inside
        // DoEvents, and the host's exit ends the process.
        for (;;) platform::DoEvents();
    };
    form->onClose = [](bool&) { platform::RaiseDivisionByZero(); };
    headless->Queue({WindowEvent::Type::CloseRequest, 0});
    EXPECT_EXIT(platform::RunForm(form), testing::ExitedWithCode(1),
                "^Host error 11: Division by zero\n$");
}

}  // namespace
