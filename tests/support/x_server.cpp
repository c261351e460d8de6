/*
 * Starts an Xvfb child that picks a free display itself and sends the number back through a pipe,
 * then turns that number into an X display name. The constructor does the whole start; a failed
 * one leaves the display empty and records a problem. Stopping goes through the same child handle,
 * with SIGTERM from the destructor and SIGKILL from Kill().
 */
#include "tests/support/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace test_support {

namespace {

constexpr milliseconds kStartTimeout(20'000);

// Reads the display number that Xvfb writes, followed by a newline, once it takes clients.
std::string ReadDisplayNumber(int fd, milliseconds timeout) {
    // Digits without the closing newline are dropped: end of file, a read error or the deadline
    // gives an empty string.
    std::string number;
    pollfd readable{fd, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (poll(&readable, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return number;
        number += c;
    }
    return {};
}

}  // namespace

XServer::XServer(int width, int height) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        problem_ = "no pipe for Xvfb's display number";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    ChildProcess::Setup setup{{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten",
                               "tcp", "-noreset"},
                              Environment({}),
                              "",
                              "",
                              pipeFds[1]};
    server_ = std::make_unique<ChildProcess>(setup);
    // With the parent's write end closed, a child that exits early shows up as end of file, so the
    // read need not wait for the deadline.
    close(pipeFds[1]);
    if (server_->Started()) {
        const std::string number = ReadDisplayNumber(pipeFds[0], kStartTimeout);
        if (!number.empty()) display_ = ":" + number;
    }
    close(pipeFds[0]);
    if (display_.empty())
        problem_ = server_->Started()
                       ? "Xvfb gave no display number within 20 s"
                       : "Xvfb cannot be started (scripts/setup test installs it)";
}

XServer::~XServer() {
    if (server_) server_->Stop(SIGTERM, milliseconds(5000));
}

bool XServer::Installed() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "";
    while (!dirs.empty()) {
        // Without a colon, find gives npos, which min turns into the length, so the last directory
        // is taken whole.
        const std::size_t colon = std::min(dirs.find(':'), dirs.size());
        const std::string dir(dirs.substr(0, colon));
        if (access(((dir.empty() ? "." : dir) + "/Xvfb").c_str(), X_OK) == 0) return true;
        dirs.remove_prefix(std::min(colon + 1, dirs.size()));
    }
    return false;
}

void XServer::Kill() {
    if (server_) server_->Stop(SIGKILL, milliseconds(5000));
}

}  // namespace test_support
