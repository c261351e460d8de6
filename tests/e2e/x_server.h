#pragma once

#include <memory>
#include <string>

#include "tests/e2e/child_process.h"

namespace e2e {

// An Xvfb server of this test's own, on a display number that was free; stopped when destroyed.
class XServer {
public:
    // Starts one with a screen of `width` x `height` at 24 bits per pixel.
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Running() const { return !display_.empty(); }
    // ":N", or empty when the server did not come up; then Problem() says why.
    const std::string& Display() const { return display_; }
    const std::string& Problem() const { return problem_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
    std::string problem_;
};

}  // namespace e2e
