#include "tests/e2e/window_manager.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace e2e {

namespace {

using test_support::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr milliseconds kStartTimeout(20'000);

}  // namespace

WindowManager::WindowManager(const std::string& display)
    : environment_(test_support::Environment(
          {"DISPLAY=" + display, "HOME=" + home_.path().string(),
           "XDG_CONFIG_HOME=" + home_.path().string(), "XDG_CACHE_HOME=" + home_.path().string()},
          {"XAUTHORITY", "SESSION_MANAGER"})) {
    // Openbox runs its start-up command once it handles events. It names itself on the screen
    // earlier, while it may still drop a window's request to be shown, and SDL then waits for
    // that window forever.
    const std::filesystem::path running = home_.path() / "running";
    process_ = std::make_unique<test_support::ChildProcess>(test_support::ChildProcess::Setup{
        {"openbox", "--sm-disable", "--startup", "touch " + running.string()}, environment_, "",
        "", -1});
    if (!process_->Started()) {
        problem_ = "openbox cannot be started (scripts/setup test installs it)";
        return;
    }
    const Clock::time_point deadline = Clock::now() + kStartTimeout;
    while (Clock::now() < deadline && !process_->WaitFor(milliseconds(0))) {
        if (std::filesystem::exists(running)) return;
        std::this_thread::sleep_for(milliseconds(20));
    }
    problem_ = "openbox did not start within 20 s";
}

WindowManager::~WindowManager() { process_->Stop(SIGTERM, milliseconds(5000)); }

}  // namespace e2e
