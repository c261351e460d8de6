#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/png.h"
#include "tests/support/program.h"
#include "tests/support/scene.h"
#include "tests/support/x_server.h"
#include "tests/e2e/window_manager.h"

// The real program in a real window under Xvfb, driven and watched from outside as a user and a
// window system would: xdotool, xwininfo, ImageMagick's import, and a close request and a look
// at the pointer of our own.
namespace e2e {

using test_support::milliseconds;
using test_support::Place;
using test_support::Scene;
using test_support::Screenshot;
using Clock = std::chrono::steady_clock;

// The number after "NAME: " in xwininfo's report, e.g. "  Width: 595".
std::optional<int> XwininfoField(const std::string& report, const std::string& name);

// One pixel of each scale x scale block of `shot`: the picture that a scaled window shows.
Screenshot Unscaled(const Screenshot& shot, std::int32_t scale);
// `shot` with every pixel a scale x scale block.
Screenshot Scaled(const Screenshot& shot, std::int32_t scale);

// Where a window is on the screen and its client size, as xwininfo reports them.
struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Geometry&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << g.width << " x " << g.height << " at (" << g.x << ", " << g.y << ")";
}

// Where a window shows the stage: its top left corner and its size there.
struct StagePlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The stage as `shot` shows it at `place`, every pixel there the stage pixel under its centre and
// every pixel around black; nothing when a pixel shows otherwise (a blend, a seam, another place).
std::optional<Screenshot> ShownStage(const Screenshot& shot, const StagePlace& place);

// The game in a real window on a screen of its own.
class GameWindowTest : public testing::Test {
protected:
    GameWindowTest(int screenWidth, int screenHeight) : server(screenWidth, screenHeight) {}

    void SetUp() override;

    // Starts openbox on the test's screen; before Launch.
    void StartWindowManager();
    // Starts the game with these options and waits for its window.
    void Launch(const std::vector<std::string>& options);
    // In a sanitizer build, leaves out the leak scan at exit: it alone takes 100 to 180 ms,
    // longer than a prompt end may, and the other window tests check the leaks of the same end.
    void SkipLeakScanAtExit();

    // A file of this test's own in the artifact folder.
    std::string Artifact(const std::string& what) const;
    test_support::CommandResult Tool(const std::vector<std::string>& argv) const;
    bool GameRuns() { return !game->WaitFor(milliseconds(0)); }

    // The window's client size, as xwininfo reports it.
    std::optional<std::pair<int, int>> WindowSize() const;
    std::optional<Geometry> WindowGeometry() const;
    // Whether the pointer shows on the screen, as its cursor image says; nothing when unknown.
    std::optional<bool> PointerShown() const;
    // Gives the window the keyboard and presses `keys`, named as xdotool names them.
    void Press(const std::string& keys);
    // The window's icons as the window manager reads them: for each, its width, its height, then
    // its pixels row by row as 0xAARRGGBB; empty while it has none.
    std::vector<std::uint64_t> IconProperty() const;
    // Whether `done` comes true within a bound, asked again and again.
    bool WaitUntil(const std::function<bool()>& done);
    // Screenshots of the window, kept as `name`.png, until one shows what `wanted` looks for.
    std::optional<Screenshot> ShootUntil(const std::string& name,
                                         const std::function<bool(const Screenshot&)>& wanted);
    bool ShipAtHomeWith(const Screenshot& shot, std::int32_t cell) const {
        return scene.ShowsShipCell(shot, cell, scene.ShipHome());
    }
    // Whether a window at `scale` shows the game before any key: the background and the ship.
    bool ShowsTheGame(const Screenshot& shot, std::int32_t scale) const {
        const Screenshot stage = Unscaled(shot, scale);
        return scene.BackgroundShare(stage) >= 0.7 && ShipAtHomeWith(stage, 1);
    }

    test_support::XServer server;
    // The program's command, run with Launch's options after it.
    std::vector<std::string> program{ASTEROIDS_EXE};
    std::unique_ptr<WindowManager> windowManager;  // ended before the server, after the game
    Scene scene{std::filesystem::path(ASTEROIDS_EXE).parent_path().string()};
    std::vector<std::string> environment;
    std::unique_ptr<test_support::ChildProcess> game;  // ended before the server
    std::string window;

private:
    std::string WaitForWindow();
};

}  // namespace e2e
