/*
 * Makes one Wine prefix for the whole test program before its tests run, and ends that prefix's
 * server after them. WinePrefix() gives the folder, or an empty string if the boot failed.
 */
#include "tests/e2e/wine_prefix.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/pixels.h"
#include "tests/support/program.h"

namespace e2e {

namespace {

using test_support::milliseconds;

constexpr milliseconds kBootTimeout(180'000);
constexpr milliseconds kServerTimeout(30'000);

test_support::TempDir& PrefixFolder() {
    static test_support::TempDir folder;
    return folder;
}

std::string& MadePrefix() {
    static std::string made;
    return made;
}

// Made without a display, so that nothing of it keeps one.
class PrefixEnvironment : public testing::Environment {
public:
    void SetUp() override {
        const std::string folder = PrefixFolder().path().string();
        const std::vector<std::string> environment = test_support::Environment(
            {"WINEPREFIX=" + folder, "WINEDEBUG=-all"}, {"DISPLAY", "WAYLAND_DISPLAY"});
        const bool booted = RunWineCommand({"wineboot", "-i"}, environment, kBootTimeout);
        // Comes before the assertion, so that a failed boot leaves no server running either.
        EndWineServer(environment);
        ASSERT_TRUE(booted) << "wineboot -i could not make a prefix in " << folder;
        MadePrefix() = folder;
    }

    void TearDown() override {
        if (!MadePrefix().empty())
            EndWineServer(test_support::Environment({"WINEPREFIX=" + MadePrefix()}));
    }
};

// Registered while statics are initialised, before the tests start. GoogleTest owns the object, so
// it must not be deleted here.
const testing::Environment* const kPrefix =
    testing::AddGlobalTestEnvironment(new PrefixEnvironment);

}  // namespace

const std::string& WinePrefix() { return MadePrefix(); }

bool RunWineCommand(const std::vector<std::string>& argv,
                    const std::vector<std::string>& environment, milliseconds timeout) {
    test_support::ChildProcess command({argv, environment, "", "", -1});
    const std::optional<test_support::Ending> ending = command.WaitFor(timeout);
    // After a timeout the ending is empty, which equals no Ending, so the result is false.
    return ending == test_support::Ending{true, 0};
}

// WINEPREFIX in the environment chooses which server is meant. The second command waits until the
// killed server is gone; each has its own 30 s, so a call can take 60 s.
void EndWineServer(const std::vector<std::string>& environment) {
    RunWineCommand({"wineserver", "-k"}, environment, kServerTimeout);
    RunWineCommand({"wineserver", "-w"}, environment, kServerTimeout);
}

}  // namespace e2e
