#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/host/backend.h"
#include "platform/sdl/create_backend.h"
#include "tests/support/x_server.h"

namespace platform::sdl {
namespace {

// Plays with a window on an X server of its own until that server goes away under it. The
// backend is installed, as the game installs it, so that the exit that ends the process also
// destroys it.
[[noreturn]] void PlayWhileTheServerIsKilled() {
    test_support::XServer server(320, 240);
    if (!server.Running()) {
        std::fprintf(stderr, "%s\n", server.Problem().c_str());
        std::exit(4);
    }
    alarm(10);  // a hang ends as a signal, which the test does not accept
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", server.Display().c_str(), 1);
    std::string whyNot;
    InstallBackend(CreateBackend({}, whyNot));
    Backend* backend = CurrentBackend();
    if (backend == nullptr || !backend->OpenWindow("Form1", {64, 48}, true)) {
        server.Kill();
        std::exit(3);
    }
    const PixelBuffer surface = backend->ClientPixels();
    const Rect whole[] = {{0, 0, surface.width, surface.height}};
    server.Kill();
    for (;;) {
        WindowEvent event;
        while (backend->PollEvent(event)) {
        }
        backend->Present(whole);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(DisplayLossDeathTest, EndsTheProcessWithOneLineInsteadOfHanging) {
    // The child runs this body again, so the server is started inside the statement only.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!test_support::XServer::Installed()) GTEST_SKIP() << "no Xvfb to run an X server";
    EXPECT_EXIT(PlayWhileTheServerIsKilled(), testing::ExitedWithCode(1),
                "the connection to the display was lost");
}

}  // namespace
}  // namespace platform::sdl
