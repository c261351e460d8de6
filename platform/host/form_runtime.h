#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bmp/bmp.h"
#include "platform/host/form.h"

// The host's run of a form: the load event, the event pump, the error boundary.
namespace platform {

// From `frame` on (frames count event pumps from 1) until the next entry, exactly these
// virtual-key codes (platform/keyboard.h) are down; every other key is up.
struct ScriptedKeys {
    std::int64_t frame = 1;
    std::vector<std::uint8_t> down;
};

struct HostOptions {
    std::int64_t closeAfterFrames = 0;  // a close request at the end of that frame; 0: none
    std::vector<ScriptedKeys> keys;     // ascending frames
    // Frames are paced to this rate; nothing: the backend's refresh rate; 0: unpaced.
    std::optional<double> framesPerSecond = std::nullopt;
    // Asked as a form's window is about to open; a line it gives goes to standard error and
    // ends the process with status 1.
    std::function<std::string()> checkBeforeShow = nullptr;
};

struct RunStats {
    std::int64_t frames = 0;            // event pumps with the window shown
    double seconds = 0.0;               // from Show to the end of the last pump
    std::int64_t presentedPixels = 0;   // area of every rectangle presented by the pumps
};

void ConfigureHost(HostOptions options);

// Creates nothing itself: raises the form's load event, then pumps events until the window is
// unloaded, and lets the form release its members. A HostError escaping an event handler is
// reported (standard error, and a message box when there is a window) and the process exits
// with status 1. Returns 0.
int RunForm(const std::shared_ptr<Form>& form);

template <class F>
int RunForm() {
    return RunForm(std::make_shared<F>());
}

// Handles every pending window event of the shown form, then presents, in one batch, what was
// drawn into its DC since the last pump. When frames are paced, it then waits for the next
// frame's start, handling window events as they come.
void DoEvents();

RunStats LastRunStats();
// The window's pixels as they were when it was unloaded (empty before).
const bmp::Image& LastWindowImage();

}  // namespace platform
