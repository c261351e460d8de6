/*
 * Runs the game as a child process on an X server and watches it through command-line tools, whose
 * text and pictures are parsed here. SetUp builds the environment, Launch starts the game with it
 * and stores the window's id, and the window queries and key presses hand that id to the tools, so
 * they need a successful Launch first. Waiting is polling against a deadline, given up early once
 * the game has ended.
 */
#include "tests/e2e/game_window.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/support/sanitizers.h"
#include "tests/support/text.h"

namespace e2e {

namespace {

namespace fs = std::filesystem;

// The first bounds a single command, the other two whole polling loops. A loop looks at its
// deadline between tries, so a slow last command can carry it past.
constexpr milliseconds kToolTimeout(10'000);
constexpr milliseconds kWindowTimeout(20'000);
constexpr milliseconds kPictureTimeout(10'000);

// The test's name as a file name: a parameterised test's "Name/Case" becomes "Name_Case".
std::string TestName() {
    // current_test_info() is null outside a running test, so this can be called only from within
    // one.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

// The stage pixel under the centre of pixel `at` of the `shown` pixels it spans, across or down.
std::int32_t Under(std::int32_t at, std::int32_t shown, std::int32_t stage) {
    // Doubling both sides keeps the half pixel of the centre in whole numbers. With 3 pixels
    // showing 2 of the stage, positions 0, 1 and 2 give 1*2/6 = 0, 3*2/6 = 1 and 5*2/6 = 1. The
    // product is taken in 64 bits so that it cannot overflow on a large screen.
    return static_cast<std::int32_t>((2 * std::int64_t{at} + 1) * stage /
                                     (2 * std::int64_t{shown}));
}

}  // namespace

std::optional<int> XwininfoField(const std::string& report, const std::string& name) {
    const std::string label = "  " + name + ": ";
    const std::size_t at = report.find(label);
    if (at == std::string::npos) return std::nullopt;
    // The value may be padded with further spaces, which from_chars would not skip.
    const std::size_t digits = report.find_first_not_of(' ', at + label.size());
    if (digits == std::string::npos) return std::nullopt;
    int value = 0;
    if (std::from_chars(report.data() + digits, report.data() + report.size(), value).ec !=
        std::errc{})
        return std::nullopt;
    return value;
}

// Samples the top left pixel of each block without comparing the others. Pixels beyond the last
// whole block are dropped: a width of 7 at scale 2 gives 3.
Screenshot Unscaled(const Screenshot& shot, std::int32_t scale) {
    Screenshot unscaled{shot.width / scale, shot.height / scale, {}};
    for (std::int32_t y = 0; y < unscaled.height; ++y)
        for (std::int32_t x = 0; x < unscaled.width; ++x)
            unscaled.pixels.push_back(shot.At(x * scale, y * scale));
    return unscaled;
}

Screenshot Scaled(const Screenshot& shot, std::int32_t scale) {
    Screenshot scaled{shot.width * scale, shot.height * scale, {}};
    for (std::int32_t y = 0; y < scaled.height; ++y)
        for (std::int32_t x = 0; x < scaled.width; ++x)
            scaled.pixels.push_back(shot.At(x / scale, y / scale));
    return scaled;
}

// Works in two passes: the first fills the stage from the shown pixels, the second checks the
// whole shot against it. Where several shown pixels fall on one stage pixel the last one written
// stays, so an earlier one of another colour fails the second pass. Stage pixels that no shown
// pixel falls on stay 0.
std::optional<Screenshot> ShownStage(const Screenshot& shot, const StagePlace& place) {
    if (place.x < 0 || place.y < 0 || place.x + place.width > shot.width ||
        place.y + place.height > shot.height)
        return std::nullopt;
    Screenshot stage{Scene::kStageWidth, Scene::kStageHeight,
                     std::vector<std::uint32_t>(Scene::kStageWidth * Scene::kStageHeight, 0)};
    // Returns a reference so that the writing and the checking pass use the same mapping. It holds
    // only for positions inside the place.
    const auto stagePixel = [&](std::int32_t col, std::int32_t row) -> std::uint32_t& {
        return stage.pixels[Under(row - place.y, place.height, stage.height) * stage.width +
                            Under(col - place.x, place.width, stage.width)];
    };
    for (std::int32_t row = place.y; row < place.y + place.height; ++row)
        for (std::int32_t col = place.x; col < place.x + place.width; ++col)
            stagePixel(col, row) = shot.At(col, row);
    for (std::int32_t row = 0; row < shot.height; ++row)
        for (std::int32_t col = 0; col < shot.width; ++col) {
            const bool inside = col >= place.x && col < place.x + place.width && row >= place.y &&
                                row < place.y + place.height;
            if (shot.At(col, row) != (inside ? stagePixel(col, row) : 0)) return std::nullopt;
        }
    return stage;
}

void GameWindowTest::SetUp() {
    ASSERT_TRUE(server.Running()) << server.Problem();
    ASSERT_TRUE(scene.Valid()) << "the game's pictures are not beside " << ASTEROIDS_EXE;
    fs::create_directories(ARTIFACT_DIR);
    // Leak checks, in a sanitizer build, skip the system libraries' own leaks.
    const std::string leakChecks =
        "LSAN_OPTIONS=print_suppressions=0:suppressions=" LSAN_SUPPRESSIONS;
    // Built after the server is known to run, because DISPLAY comes from it. The game and the
    // tools all get this environment and so meet on the same screen.
    environment = test_support::Environment(
        {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", leakChecks},
        {"WAYLAND_DISPLAY", "XAUTHORITY"});
}

void GameWindowTest::StartWindowManager() {
    windowManager = std::make_unique<WindowManager>(server.Display());
    ASSERT_EQ(windowManager->Problem(), "");
}

// Has an effect only before Launch, which hands the environment to the game as it starts.
void GameWindowTest::SkipLeakScanAtExit() {
#if defined(SPRITE_ADDRESS_SANITIZER)
    // The old entry goes first, so that the variable is not listed twice with different values.
    // Options it held are lost with it.
    std::erase_if(environment, [](const std::string& v) { return v.starts_with("ASAN_OPTIONS="); });
    environment.push_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
#endif
}

// A failed assertion here ends Launch but not the test that called it, which must check for a
// fatal failure itself before it uses the window.
void GameWindowTest::Launch(const std::vector<std::string>& options) {
    std::vector<std::string> argv = program;
    argv.insert(argv.end(), options.begin(), options.end());
    game = std::make_unique<test_support::ChildProcess>(test_support::ChildProcess::Setup{
        argv, environment, Artifact("out.txt"), Artifact("err.txt"), -1});
    ASSERT_TRUE(game->Started());
    window = WaitForWindow();
    ASSERT_FALSE(window.empty()) << "no window \"Form1\"; the game said: "
                                 << test_support::ReadText(Artifact("err.txt"));
}

std::string GameWindowTest::Artifact(const std::string& what) const {
    return std::string(ARTIFACT_DIR) + "/" + TestName() + "_" + what;
}

// Activation goes through the window manager, so StartWindowManager comes first. --sync waits
// until the window is active; without it the key could arrive while another window, or none, has
// the keyboard.
void GameWindowTest::Press(const std::string& keys) {
    ASSERT_TRUE(Tool({"xdotool", "windowactivate", "--sync", window}).Succeeded());
    ASSERT_TRUE(Tool({"xdotool", "key", keys}).Succeeded());
}

std::vector<std::uint64_t> GameWindowTest::IconProperty() const {
    const test_support::CommandResult read =
        Tool({"xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"});
    // Without an equals sign the report holds no value, as when the property is not set.
    const std::size_t equals = read.out.find('=');
    if (!read.Succeeded() || equals == std::string::npos) return {};
    std::istringstream numbers(read.out.substr(equals + 1));
    std::vector<std::uint64_t> values;
    std::uint64_t value = 0;
    char comma = 0;
    // For "= 2, 1, 4278190080, 0" this collects 2, 1, 0xFF000000 and 0. Reading the comma after
    // the last number fails, and that ends the loop.
    while (numbers >> value) {
        values.push_back(value);
        numbers >> comma;
    }
    return values;
}

test_support::CommandResult GameWindowTest::Tool(const std::vector<std::string>& argv) const {
    return test_support::RunCommand(argv, environment, kToolTimeout);
}

std::string GameWindowTest::WaitForWindow() {
    const Clock::time_point deadline = Clock::now() + kWindowTimeout;
    while (Clock::now() < deadline && GameRuns()) {
        // The pattern is anchored, so a longer title that contains Form1 does not match. If
        // several windows match, the first id listed is taken.
        const test_support::CommandResult found =
            Tool({"xdotool", "search", "--onlyvisible", "--name", "^Form1$"});
        std::istringstream ids(found.out);
        std::string id;
        if (found.Succeeded() && ids >> id) return id;
        std::this_thread::sleep_for(milliseconds(50));
    }
    return {};
}

std::optional<std::pair<int, int>> GameWindowTest::WindowSize() const {
    const std::optional<Geometry> geometry = WindowGeometry();
    if (!geometry) return std::nullopt;
    return std::pair{geometry->width, geometry->height};
}

// Gives nothing unless all four numbers were read, so a window that is gone is never taken for one
// of size zero.
std::optional<Geometry> GameWindowTest::WindowGeometry() const {
    const test_support::CommandResult info = Tool({"xwininfo", "-id", window});
    const std::optional<int> x = XwininfoField(info.out, "Absolute upper-left X");
    const std::optional<int> y = XwininfoField(info.out, "Absolute upper-left Y");
    const std::optional<int> width = XwininfoField(info.out, "Width");
    const std::optional<int> height = XwininfoField(info.out, "Height");
    if (!info.Succeeded() || !x || !y || !width || !height) return std::nullopt;
    return Geometry{*x, *y, *width, *height};
}

std::optional<bool> GameWindowTest::PointerShown() const {
    const test_support::CommandResult look = Tool({POINTER_SHOWN_EXE});
    if (!look.Succeeded()) return std::nullopt;
    if (look.out == "shown\n") return true;
    if (look.out == "hidden\n") return false;
    return std::nullopt;
}

// The condition is not asked again once the game has ended, so it should be one that comes true
// while the game runs.
bool GameWindowTest::WaitUntil(const std::function<bool()>& done) {
    const Clock::time_point deadline = Clock::now() + kPictureTimeout;
    while (Clock::now() < deadline && GameRuns()) {
        if (done()) return true;
        std::this_thread::sleep_for(milliseconds(20));
    }
    return false;
}

std::optional<Screenshot> GameWindowTest::ShootUntil(
    const std::string& name, const std::function<bool(const Screenshot&)>& wanted) {
    const std::string file = Artifact(name + ".png");
    const Clock::time_point deadline = Clock::now() + kPictureTimeout;
    while (Clock::now() < deadline && GameRuns()) {
        // Each try writes over the same file, so after a timeout the last picture taken is still
        // there to look at. A picture that cannot be taken or read counts as a try that failed,
        // not as an error.
        if (Tool({"import", "-window", window, "png:" + file}).Succeeded()) {
            std::optional<Screenshot> shot = test_support::ReadPng(file);
            if (shot && wanted(*shot)) return shot;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    return std::nullopt;
}

}  // namespace e2e
