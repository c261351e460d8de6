#pragma once

#include <memory>
#include <string>

#include "tests/support/pixels.h"
#include "tests/support/program.h"

namespace e2e {

// Openbox managing the screen of an X server, with a home folder of its own; ended when
// destroyed.
class WindowManager {
public:
    // Starts it on `display` (":N") and waits until it handles the screen's windows.
    explicit WindowManager(const std::string& display);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Empty once it handles the screen's windows; otherwise why it does not.
    const std::string& Problem() const { return problem_; }

private:
    test_support::TempDir home_;
    std::vector<std::string> environment_;
    std::unique_ptr<test_support::ChildProcess> process_;
    std::string problem_;
};

}  // namespace e2e
