#pragma once

// What a program asks of the host's run of a form, and what the run reports once it is over.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// What a window showed: its pixels, 0x00RRGGBB, row by row, top row first.
struct WindowImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

void ConfigureHost(HostOptions options);

RunStats LastRunStats();
// The window's pixels as they were when it was unloaded (empty before).
const WindowImage& LastWindowImage();

}  // namespace platform
