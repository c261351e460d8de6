#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "game/controls.h"
#include "platform/sdl/create_backend.h"
#include "tests/game/game_harness.h"

// A game controller plays the game as the keys do. The game runs in the real window's backend
// on SDL's dummy video driver, with a virtual controller of SDL's.
namespace game_test {
namespace {

using platform::Backend;
using platform::PixelBuffer;
using platform::Size;
using platform::WindowEvent;

constexpr std::int64_t kFrames = 16;

// A backend that runs `watch` with the window's pixels before each present.
class WatchedBackend : public Backend {
public:
    using Watch = std::function<void(const PixelBuffer&)>;
    WatchedBackend(std::unique_ptr<Backend> real, Watch watch)
        : real_(std::move(real)), watch_(std::move(watch)) {}

    Size ScreenSize() const override { return real_->ScreenSize(); }
    bool OpenWindow(const std::string& title, Size size, bool resizable) override {
        return real_->OpenWindow(title, size, resizable);
    }
    void CloseWindow() override { real_->CloseWindow(); }
    PixelBuffer ClientPixels() override { return real_->ClientPixels(); }
    void Present(std::span<const Rect> rects) override {
        watch_(real_->ClientPixels());
        real_->Present(rects);
    }
    bool PollEvent(WindowEvent& event) override { return real_->PollEvent(event); }
    bool WaitEvent(WindowEvent& event, std::chrono::steady_clock::time_point deadline) override {
        return real_->WaitEvent(event, deadline);
    }
    double RefreshRate() const override { return real_->RefreshRate(); }
    void ShowMessage(const std::string& title, const std::string& text) override {
        real_->ShowMessage(title, text);
    }

private:
    std::unique_ptr<Backend> real_;
    Watch watch_;
};

// Where the ship's cell shows: its first opaque pixel, row by row.
struct ShipSeen {
    std::int32_t cell = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const ShipSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShipSeen& ship) {
    return out << "cell " << ship.cell << " at (" << ship.x << ", " << ship.y << ")";
}

ShipSeen FindShip(const PixelBuffer& window) {
    for (std::int32_t y = 0; y < window.height; ++y)
        for (std::int32_t x = 0; x < window.width; ++x)
            if (const auto cell = ShipCellOf(window.pixels[y * window.pitch + x]))
                return {*cell, x, y};
    return {};
}

// Plays kFrames frames in `backend` with `keys` scripted and gives the ship as each present
// showed it; `atPresent(n)` runs at present n (0: the start-up refresh, then frame n's pump).
std::vector<ShipSeen> Play(std::unique_ptr<Backend> backend,
                           std::vector<platform::ScriptedKeys> keys,
                           const std::function<void(std::int64_t)>& atPresent) {
    test_support::TempDir assets;
    WriteStandInAssets(assets);
    platform::App::SetPath(assets.path().string());
    std::vector<ShipSeen> seen;
    platform::InstallBackend(std::make_unique<WatchedBackend>(
        std::move(backend), [&](const PixelBuffer& window) {
            seen.push_back(FindShip(window));
            atPresent(static_cast<std::int64_t>(seen.size()) - 1);
        }));
    platform::ConfigureHost(
        {.closeAfterFrames = kFrames, .keys = std::move(keys), .framesPerSecond = 0.0});
    EXPECT_EQ(platform::RunForm<Form1>(), 0);
    platform::InstallBackend(nullptr);
    return seen;
}

// A controller that SDL knows as a game controller, its buttons and axes in SDL's order.
class VirtualController {
public:
    VirtualController() {
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual controller";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualController() {
        Detach();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Stick(Sint16 x) { SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x); }
    // Unplugged, as if pulled out.
    void Detach() {
        if (joystick_ == nullptr) return;
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
        joystick_ = nullptr;
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// What the player does, seen by the game from `frame` on.
struct Step {
    enum class Kind { PlugIn, Press, Release, Stick, Unplug, KeyDown, KeyUp };
    std::int64_t frame;
    Kind kind;
    int what = 0;  // the button, the stick's value or the key
};

using Kind = Step::Kind;

struct ControllerCase {
    std::string name;
    std::vector<Step> steps;  // without a PlugIn, the controller is plugged in before the start
    std::vector<platform::ScriptedKeys> keys;  // the keys that play the same
};

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void Apply(const Step& step, std::optional<VirtualController>& controller) {
    const auto button = static_cast<SDL_GameControllerButton>(step.what);
    switch (step.kind) {
    case Kind::PlugIn: controller.emplace(); break;
    case Kind::Press: controller->Button(button, true); break;
    case Kind::Release: controller->Button(button, false); break;
    case Kind::Stick: controller->Stick(static_cast<Sint16>(step.what)); break;
    case Kind::Unplug: controller->Detach(); break;
    case Kind::KeyDown: PushKey(SDL_KEYDOWN, step.what); break;
    case Kind::KeyUp: PushKey(SDL_KEYUP, step.what); break;
    }
}

bool PlugsInDuringPlay(const ControllerCase& c) {
    for (const Step& step : c.steps)
        if (step.kind == Kind::PlugIn) return true;
    return false;
}

constexpr int kDpadLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
constexpr int kDpadRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
constexpr int kButtonA = SDL_CONTROLLER_BUTTON_A;
constexpr std::uint8_t kLeft = platform::VK_LEFT;
constexpr std::uint8_t kRight = platform::VK_RIGHT;
constexpr std::uint8_t kSpace = platform::VK_SPACE;

// A controller plugged in before the start is opened at the first frame's pump: its steps
// begin at frame 4.
const ControllerCase kControllerCases[] = {
    {"DpadLeftTurnsAsLeftDoes",
     {{4, Kind::Press, kDpadLeft}, {9, Kind::Release, kDpadLeft}},
     {{4, {kLeft}}, {9, {}}}},
    {"StickAndDpadRightTurnAsTheKeysDo",
     {{4, Kind::Stick, -32768},
      {7, Kind::Stick, 0},
      {8, Kind::Stick, 20000},
      {11, Kind::Stick, 16000},
      {12, Kind::Press, kDpadRight},
      {14, Kind::Release, kDpadRight}},
     {{4, {kLeft}}, {7, {}}, {8, {kRight}}, {11, {}}, {12, {kRight}}, {14, {}}}},
    {"AJumpsOncePerPress",
     {{4, Kind::Press, kButtonA},
      {8, Kind::Release, kButtonA},
      {10, Kind::Press, kButtonA},
      {12, Kind::Release, kButtonA}},
     {{4, {kSpace}}, {8, {}}, {10, {kSpace}}, {12, {}}}},
    {"UnpluggedMidHoldTheTurnStops",
     {{4, Kind::Press, kDpadLeft}, {8, Kind::Unplug}},
     {{4, {kLeft}}, {8, {}}}},
    {"PluggedInDuringPlay",
     {{5, Kind::PlugIn}, {7, Kind::Press, kDpadLeft}, {11, Kind::Release, kDpadLeft}},
     {{7, {kLeft}}, {11, {}}}},
    {"AKeyStaysDownWhileTheControllerHoldsIt",
     {{4, Kind::KeyDown, SDLK_LEFT},
      {6, Kind::Press, kDpadLeft},
      {8, Kind::KeyUp, SDLK_LEFT},
      {11, Kind::Release, kDpadLeft}},
     {{4, {kLeft}}, {11, {}}}},
};

class ControllerTest : public testing::TestWithParam<ControllerCase> {
protected:
    // A window in memory, for this test only: the program's own tests need no display at all.
    // That window never has the keyboard's focus, without which SDL drops a controller's presses.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    }
};

TEST_P(ControllerTest, TheShipShowsFrameByFrameAsTheKeysMakeIt) {
    const ControllerCase& c = GetParam();
    const auto nothing = [](std::int64_t) {};
    const std::vector<ShipSeen> still =
        Play(std::make_unique<platform::headless::HeadlessBackend>(), {}, nothing);
    const std::vector<ShipSeen> expected =
        Play(std::make_unique<platform::headless::HeadlessBackend>(), c.keys, nothing);
    ASSERT_NE(expected, still) << "the keys make no difference";

    std::optional<VirtualController> controller;
    if (!PlugsInDuringPlay(c)) controller.emplace();
    std::string whyNot;
    std::unique_ptr<Backend> window = platform::sdl::CreateBackend({.scale = 1, .controllers = game::kControllerMap}, whyNot);
    ASSERT_TRUE(window) << whyNot;
    // What is done at present n reaches the window at the next pump, and the game after it.
    const std::vector<ShipSeen> seen = Play(std::move(window), {}, [&](std::int64_t present) {
        for (const Step& step : c.steps)
            if (step.frame == present + 2) Apply(step, controller);
    });
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t present = 0; present < seen.size(); ++present)
        EXPECT_EQ(seen[present], expected[present]) << "at present " << present;
}

INSTANTIATE_TEST_SUITE_P(Controller, ControllerTest, testing::ValuesIn(kControllerCases),
                         [](const testing::TestParamInfo<ControllerCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace game_test
