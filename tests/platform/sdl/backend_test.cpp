/*
 * Tests the SDL backend from both sides: through its own interface, and through SDL calls that
 * read the window's surface or push raw events. Tests draw into the client pixels, present, and
 * compare the window with a picture computed by Shown, at scale 1, scaled up and after a resize.
 * Event tests first drain what opening the window produced, then push their own and look at what
 * the backend passes on. The last tests change the environment so that no display can be found,
 * and expect no backend and a reason.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/stage.h"
#include "platform/host/backend.h"
#include "platform/keyboard.h"
#include "platform/sdl/create_backend.h"
#include "tests/support/pixels.h"

// These run on SDL's dummy video driver (set by the build for ctest; set here too, so the
// program also runs alone): a window in memory, with SDL's own events and window surface.
namespace platform::sdl {
namespace {

using test_support::Grid;
using Type = WindowEvent::Type;

constexpr Size kStage{game::kStageWidth, game::kStageHeight};

// Gives each test a fresh backend at scale 1 with no window open yet, since the tests open windows
// of different sizes.
class SdlBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // The driver must be chosen before the backend starts SDL's video. The variable stays set
        // after the test, which is why the tests without a display override it for their own
        // scope.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string whyNot;
        backend_ = CreateBackend({.scale = 1}, whyNot);
        // A fatal failure in SetUp skips the test body, so the tests can use backend_ without
        // checking it.
        ASSERT_TRUE(backend_) << whyNot;
    }

    // The open window: SDL numbers a video session's windows from 1.
    static SDL_Window* OpenedWindow() {
        // The backend does not hand out its window, so the low ids are tried in turn. The result
        // is null when none of the first 16 is open.
        for (Uint32 id = 1; id <= 16; ++id)
            if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
        return nullptr;
    }

    // Polls until the queue is empty. Besides collecting events, this is how the backend gets to
    // see resizes and exposes, so some tests call it and ignore the result.
    std::vector<WindowEvent> TakeEvents() {
        std::vector<WindowEvent> events;
        WindowEvent event;
        while (backend_->PollEvent(event)) events.push_back(event);
        return events;
    }

    std::unique_ptr<Backend> backend_;
};

TEST_F(SdlBackendTest, ScreenSizeIsTheDesktopsSize) {
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    EXPECT_EQ(backend_->ScreenSize(), (Size{desktop.w, desktop.h}));
}

// The window's surface as a grid of 0x00RRGGBB pixels.
Grid ReadWindow(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    Grid grid{surface->w, surface->h, {}};
    for (int y = 0; y < surface->h; ++y) {
        // SDL's pitch is in bytes and may exceed the width times 4, so the row is found on a byte
        // pointer before the cast to pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        // The top byte is masked off because its value carries no colour and could upset the
        // comparison.
        for (int x = 0; x < surface->w; ++x) grid.pixels.push_back(row[x] & 0x00FFFFFFu);
    }
    return grid;
}

TEST_F(SdlBackendTest, ClientPixelsAreTheClientAreaUntilTheWindowCloses) {
    EXPECT_EQ(backend_->ClientPixels().pixels, nullptr);
    ASSERT_TRUE(backend_->OpenWindow("Form1", kStage, true));
    // A second window is refused while the first is open.
    EXPECT_FALSE(backend_->OpenWindow("Form1", kStage, true));

    const PixelBuffer surface = backend_->ClientPixels();
    ASSERT_NE(surface.pixels, nullptr);
    EXPECT_EQ(surface.width, kStage.width);
    EXPECT_EQ(surface.height, kStage.height);
    EXPECT_GE(surface.pitch, kStage.width);
    const Rect lastPixel{kStage.width - 1, kStage.height - 1, 1, 1};
    surface.pixels[lastPixel.y * surface.pitch + lastPixel.x] = 0x00FF00FF;
    // The second rectangle lies within the first, so overlapping rectangles in one batch have to
    // be accepted.
    const Rect rects[] = {{0, 0, kStage.width, kStage.height}, lastPixel};
    backend_->Present(rects);
    EXPECT_EQ(ReadWindow(OpenedWindow()).at(lastPixel.x, lastPixel.y), 0x00FF00FFu);
    backend_->Present({});

    backend_->CloseWindow();
    EXPECT_EQ(backend_->ClientPixels().pixels, nullptr);
    // After the close, presenting and closing again must do nothing. The surface taken above
    // belongs to the closed window and is not touched any more.
    backend_->Present(rects);
    backend_->CloseWindow();
}

// A picture shown on black in a window of `size`: each pixel a scale x scale block, from (x, y).
Grid Shown(const Grid& picture, Size size, std::int32_t scale, std::int32_t x, std::int32_t y) {
    // The window starts black, so whatever the scaled picture does not cover is expected to be
    // black. The caller picks an offset and scale that keep the picture inside the window, as
    // nothing is clipped here.
    Grid window = test_support::SolidGrid(size.width, size.height, 0);
    for (std::int32_t row = 0; row < picture.height * scale; ++row)
        for (std::int32_t col = 0; col < picture.width * scale; ++col)
            window.pixels[(y + row) * size.width + x + col] = picture.at(col / scale, row / scale);
    return window;
}

void Fill(const PixelBuffer& pixels, const Grid& grid) {
    // The buffer's pitch is in pixels, unlike SDL's, and may be more than the width, so rows are
    // addressed through it.
    for (std::int32_t y = 0; y < grid.height; ++y)
        for (std::int32_t x = 0; x < grid.width; ++x)
            pixels.pixels[y * pixels.pitch + x] = grid.at(x, y);
}

TEST_F(SdlBackendTest, AtScale2EachPixelIsA2x2BlockAndOnlyTheChangedRectanglesAreShown) {
    // SDL's video state belongs to the whole process, so the old backend is destroyed first.
    // Assigning over it would start the new one while the old one was alive and shut the old one
    // down afterwards.
    backend_.reset();
    std::string whyNot;
    backend_ = CreateBackend({.scale = 2}, whyNot);
    ASSERT_TRUE(backend_) << whyNot;
    ASSERT_TRUE(backend_->OpenWindow("Form1", {5, 4}, true));
    SDL_Window* window = OpenedWindow();
    ASSERT_NE(window, nullptr);
    const PixelBuffer client = backend_->ClientPixels();
    ASSERT_EQ(client.width, 5);
    ASSERT_EQ(client.height, 4);
    Grid picture = test_support::PatternGrid(5, 4);
    Fill(client, picture);
    const Rect whole[] = {{0, 0, 5, 4}};
    backend_->Present(whole);
    EXPECT_EQ(ReadWindow(window), Shown(picture, {10, 8}, 2, 0, 0));

    // A mark outside the presented rectangle stays: nothing else is written.
    static_cast<std::uint32_t*>(SDL_GetWindowSurface(window)->pixels)[0] = 0x00FFFFFF;
    // Client pixel 3,2 becomes the window block from 6,4 to 7,5. The mark at 0,0 lies outside it,
    // so a backend that redrew the whole window would wipe the mark and fail.
    client.pixels[2 * client.pitch + 3] = picture.pixels[2 * 5 + 3] = 0x00ABCDEF;
    const Rect changed[] = {{3, 2, 1, 1}};
    backend_->Present(changed);
    Grid expected = Shown(picture, {10, 8}, 2, 0, 0);
    expected.pixels[0] = 0x00FFFFFF;
    EXPECT_EQ(ReadWindow(window), expected);
}

// The window keeps its picture at the client's size: after a resize or an expose, the next
// present shows all of it, fitted to the window, on black.
TEST_F(SdlBackendTest, AfterAResizeOrAnExposeTheWholePictureIsShownAgainOnBlack) {
    ASSERT_TRUE(backend_->OpenWindow("Form1", {64, 48}, true));
    SDL_Window* window = OpenedWindow();
    ASSERT_NE(window, nullptr);
    const PixelBuffer client = backend_->ClientPixels();
    const Grid picture = test_support::PatternGrid(64, 48);
    Fill(client, picture);
    backend_->Present({});
    EXPECT_EQ(ReadWindow(window), Shown(picture, {64, 48}, 1, 0, 0));

    SDL_SetWindowSize(window, 300, 200);
    // The resize reaches the backend as an event, so it has to be polled before the next present
    // can fit the picture.
    TakeEvents();
    const PixelBuffer after = backend_->ClientPixels();
    // The same pointer means the drawing made before the resize is still there and the client need
    // not draw it again.
    EXPECT_EQ(after.pixels, client.pixels);
    EXPECT_EQ(after.width, 64);
    EXPECT_EQ(after.height, 48);
    backend_->Present({});
    // The largest whole scale that fits is 4, as 200 / 48 is just over 4. The picture is then 256
    // x 192, leaving margins of (300 - 256) / 2 = 22 and (200 - 192) / 2 = 4.
    const Grid fitted = Shown(picture, {300, 200}, 4, 22, 4);
    EXPECT_EQ(ReadWindow(window), fitted);

    // The surface is fetched again because a resize makes the earlier one invalid. Painting it
    // grey spoils the picture and the black margins, so the present after the expose has to
    // restore both.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xC0, 0xC0, 0xC0));
    SDL_Event expose{};
    expose.type = SDL_WINDOWEVENT;
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&expose), 1);
    TakeEvents();
    backend_->Present({});
    EXPECT_EQ(ReadWindow(window), fitted);
}

TEST_F(SdlBackendTest, PollEventTakesSdlEventsInOrderAndSkipsTheRest) {
    ASSERT_TRUE(backend_->OpenWindow("Form1", {64, 48}, true));
    TakeEvents();
    // The lambda takes its event by value, so the same variable can be changed and pushed again. A
    // failed ASSERT leaves the lambda and not the test.
    const auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LEFT;
    push(key);
    key.key.keysym.sym = SDLK_AUDIOMUTE;  // no virtual-key code
    push(key);
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_LEFT;
    push(key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);

    const std::vector<WindowEvent> events = TakeEvents();
    // Four key events and a quit go in or fewer come out: the key without a code is skipped
    // without ending the poll, and the events behind it still arrive.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::KeyDown);
    EXPECT_EQ(events[0].key, VK_LEFT);
    EXPECT_EQ(events[1].type, Type::KeyUp);
    EXPECT_EQ(events[1].key, VK_LEFT);
    EXPECT_EQ(events[2].type, Type::CloseRequest);
}

// A close asked for as the window shows comes with the opening's own reports, which are dropped.
TEST_F(SdlBackendTest, ACloseAskedForAsTheWindowOpensIsKept) {
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&window), 1);
    window.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&window), 1);
    // Both events are already queued when the window opens, so dropping the whole queue here would
    // lose the user's close.
    ASSERT_TRUE(backend_->OpenWindow("Form1", {64, 48}, true));

    const std::vector<WindowEvent> events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::CloseRequest);
}

TEST_F(SdlBackendTest, WaitEventTakesAnEventAtOnceAndOtherwiseReturnsNoEarlierThanTheDeadline) {
    ASSERT_TRUE(backend_->OpenWindow("Form1", {64, 48}, true));
    TakeEvents();
    using Clock = std::chrono::steady_clock;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    WindowEvent event;
    // With a key already queued the call should return at once. The distant deadline makes a wait
    // that overlooks the queue plain, as the test would hang for a minute.
    ASSERT_TRUE(backend_->WaitEvent(event, Clock::now() + std::chrono::seconds(60)));
    EXPECT_EQ(event.type, Type::KeyDown);
    EXPECT_EQ(event.key, VK_SPACE);

    // The queue is empty again, so nothing can end this wait early. The clock is a steady one,
    // which cannot be set back between the two readings.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(30);
    EXPECT_FALSE(backend_->WaitEvent(event, deadline));
    EXPECT_GE(Clock::now(), deadline);
}

// Sets an environment variable, or removes it, for one scope.
class ScopedEnv {
public:
    // The name is kept as a pointer and must outlive the object, as the string literals used here
    // do. The old value is copied, because the text getenv returns may change with the next
    // setenv. A null value removes the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty old_ means the variable was not set before, which is kept apart from one set to an
    // empty string.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    // A copy would restore the variable a second time, at the end of its own scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SdlBackendNoDisplay, AnUnusableDriverGivesNoBackendAndSaysWhy) {
    // These tests do not use the fixture, so no other backend has SDL's video running when the
    // driver name is read.
    const ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    std::string whyNot;
    EXPECT_EQ(CreateBackend({}, whyNot), nullptr);
    EXPECT_NE(whyNot.find("no display"), std::string::npos) << whyNot;
}

// SDL on its own would fall back to a driver that draws nowhere, and the game would run unseen.
TEST(SdlBackendNoDisplay, NoWindowSystemGivesNoBackend) {
    if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a console display may be usable";
    const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    const ScopedEnv x11("DISPLAY", nullptr);
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    // Wayland clients can find a default socket in this directory even without WAYLAND_DISPLAY, so
    // removing that variable alone would not hide a running compositor.
    const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    std::string whyNot;
    EXPECT_EQ(CreateBackend({}, whyNot), nullptr);
    EXPECT_NE(whyNot.find("no display"), std::string::npos) << whyNot;
}

}  // namespace
}  // namespace platform::sdl
