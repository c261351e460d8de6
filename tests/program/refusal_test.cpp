#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Form1.h"
#include "program/start_up.h"
#include "platform/gdi/testing.h"
#include "platform/headless/headless_backend.h"
#include "platform/host.h"
#include "tests/game/game_harness.h"

// The kind of each refusal to play, and what it is about, as the start-up tells it to a program
// that words refusals itself (the page) before the line is written.
namespace game_test {
namespace {

namespace fs = std::filesystem;
using program::RefusalKind;

struct Told {
    std::string kind;
    std::string about;
};

// The start-up's needs: the stand-in pictures in `folder`, a headless screen of `screen`, and
// each kind told into `told`.
program::StartUpNeeds NeedsFor(const test_support::TempDir& folder, platform::Size screen,
                               std::vector<Told>& told) {
    // The callbacks outlive this call: `screen` is copied into its lambda, but `told` is held by
    // reference, so the caller's vector must live as long as the returned needs.
    return {
        .refusal = [](const program::Options& options) -> std::optional<program::Refusal> {
            if (!options.fullscreen) return std::nullopt;
            return program::Refusal{RefusalKind::Option, "--fullscreen", "not here"};
        },
        .makeBackend = [screen](const program::Options&, std::string&) {
            return std::make_unique<platform::headless::HeadlessBackend>(screen);
        },
        .pictureFolder = folder.path().string(),
        .onRefusal = [&told](RefusalKind kind, const std::string& about) {
            told.push_back({program::NameOf(kind), about});
        },
    };
}

struct Case {
    const char* name;
    std::vector<std::string_view> args;
    std::function<void(const fs::path& folder)> spoil;
    platform::Size screen;
    const char* kind;
    const char* about;
};

const platform::Size kScreen{1920, 1080};
const auto kUnspoiled = [](const fs::path&) {};

// The last row asks for 100000 x 100000 = 10,000,000,000 pixels; its `about` is empty, as neither
// an option nor a picture is at fault.
const Case kCases[] = {
    {"an option it does not know", {"--bogus"}, kUnspoiled, kScreen, "option", "--bogus"},
    {"a count it does not take", {"--frames", "0"}, kUnspoiled, kScreen, "option", "--frames"},
    {"an option without its value", {"--fps"}, kUnspoiled, kScreen, "option", "--fps"},
    {"an option this program does not honour", {"--fullscreen"}, kUnspoiled, kScreen, "option",
     "--fullscreen"},
    {"a screenshot it cannot write", {"--screenshot", "no/such/folder/shot.png"}, kUnspoiled,
     kScreen, "option", "--screenshot"},
    {"a key file it cannot read", {"--keys", "no-such-keys.txt"}, kUnspoiled, kScreen, "option",
     "--keys"},
    {"a missing picture", {},
     [](const fs::path& folder) { fs::remove(folder / game::kShipSheet.file); }, kScreen,
     "missing picture", game::kShipSheet.file},
    {"an empty picture", {},
     [](const fs::path& folder) { std::fclose(std::fopen((folder / "a_med.bmp").c_str(), "w")); },
     kScreen, "damaged picture", "a_med.bmp"},
    {"a folder in a picture's place", {},
     [](const fs::path& folder) {
         // A directory cannot be created where a file stands, so the picture has to go first.
         fs::remove(folder / game::kBackgroundTile.file);
         fs::create_directory(folder / game::kBackgroundTile.file);
     },
     kScreen, "damaged picture", game::kBackgroundTile.file},
    {"a screen too large for the budget", {}, kUnspoiled, {100000, 100000}, "over budget", ""},
};

TEST(Refusal, EachRefusalIsToldByItsKindAndWhatItIsAbout) {
    for (const Case& c : kCases) {
        const test_support::TempDir folder;
        WriteStandInAssets(folder);
        c.spoil(folder.path());
        std::vector<Told> told;
        program::Options options;
        const std::optional<int> status =
            program::StartUp(c.args, NeedsFor(folder, c.screen, told), options);
        // An empty status, which means that the start-up let the game go on, compares unequal too
        // and fails here.
        EXPECT_EQ(status, program::kUsageError) << c.name;
        // Must stop the test on a mismatch, since `told[0]` is read next; it also holds that a
        // refusal is told exactly once.
        ASSERT_EQ(told.size(), 1u) << c.name;
        EXPECT_EQ(told[0].kind, c.kind) << c.name;
        EXPECT_EQ(told[0].about, c.about) << c.name;
    }
}

// Starts the game with the first thing it makes failing, telling each refusal on standard error.
[[noreturn]] void PlayWithAFailedCreation() {
    const test_support::TempDir folder;
    WriteStandInAssets(folder);
    std::vector<Told> unused;
    program::StartUpNeeds needs = NeedsFor(folder, kScreen, unused);
    // A vector filled in the child would be lost to the parent, which sees only standard error and
    // the exit status.
    needs.onRefusal = [](RefusalKind kind, const std::string& about) {
        std::fprintf(stderr, "told: %s '%s'\n", program::NameOf(kind), about.c_str());
    };
    program::Options options;
    const std::vector<std::string_view> args{"--frames", "3"};
    // 3 marks a start-up that refused and 4 a form that returned; neither is the expected 1, so a
    // wrong path shows in the status.
    if (program::StartUp(args, needs, options)) std::exit(3);
    // Armed only now, so that nothing the start-up creates uses up the failure.
    platform::FailNextCreation();
    platform::RunForm<Form1>();
    std::exit(4);
}

TEST(Refusal, AGameThatCouldNotBeMadeWholeIsToldAsMemoryThatRanOut) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern also fixes the order: the callback's line comes first, then the program's own.
    EXPECT_EXIT(PlayWithAFailedCreation(), testing::ExitedWithCode(1),
                "^told: out of memory ''\nasteroids: .* could not be made at start-up");
}

}  // namespace
}  // namespace game_test
