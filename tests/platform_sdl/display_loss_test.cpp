#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/backend.h"

namespace platform::sdl {
namespace {

// An X server of its own on a free display, ended with the object unless ended before.
class PrivateXServer {
public:
    PrivateXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        display_ = ReadDisplayNumber(fds[0]);
        close(fds[0]);
    }
    ~PrivateXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& Display() const { return display_; }
    pid_t Pid() const { return pid_; }

private:
    static std::string ReadDisplayNumber(int fd) {
        std::string number;
        pollfd wait{fd, POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) == 1 && read(fd, &c, 1) == 1 && c != '\n') number += c;
        return number.empty() ? number : ":" + number;
    }

    pid_t pid_ = -1;
    std::string display_;
};

// Plays with a window until the X server goes away under it. The backend is installed, as the
// game installs it, so that the exit that ends the process also destroys it.
[[noreturn]] void PlayWhileTheServerIsKilled(const std::string& display, pid_t server) {
    alarm(10);  // a hang ends as a signal, which the test does not accept
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", display.c_str(), 1);
    std::string whyNot;
    InstallBackend(CreateBackend(whyNot));
    Backend* backend = CurrentBackend();
    if (backend == nullptr || !backend->OpenWindow("Form1", {64, 48}, true)) std::exit(3);
    const PixelBuffer surface = backend->Surface();
    const Rect whole[] = {{0, 0, surface.width, surface.height}};
    kill(server, SIGKILL);
    for (;;) {
        WindowEvent event;
        while (backend->PollEvent(event)) {
        }
        backend->Present(whole);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(DisplayLossDeathTest, EndsTheProcessWithOneLineInsteadOfHanging) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PrivateXServer server;
    if (server.Display().empty()) GTEST_SKIP() << "no Xvfb to run an X server";
    EXPECT_EXIT(PlayWhileTheServerIsKilled(server.Display(), server.Pid()),
                testing::ExitedWithCode(1), "the connection to the display was lost");
}

}  // namespace
}  // namespace platform::sdl
