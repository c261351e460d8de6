#pragma once

#include <memory>
#include <string>

#include "tests/support/program.h"

namespace test_support {

// An Xvfb server of this test's own, on a display number that was free; stopped when destroyed.
class XServer {
public:
    // Starts one with a screen of `width` x `height` at 24 bits per pixel.
    XServer(int width, int height);
    ~XServer();
    // Whether Xvfb is on PATH, so that one can be started.
    static bool Installed();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Running() const { return !display_.empty(); }
    // ":N", or empty when the server did not come up; then Problem() says why.
    const std::string& Display() const { return display_; }
    const std::string& Problem() const { return problem_; }
    // Ends the server at once, as a crash would, and waits for it.
    void Kill();

private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
    std::string problem_;
};

}  // namespace test_support
