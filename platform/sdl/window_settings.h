#pragma once

#include <cstdint>
#include <optional>

namespace platform::sdl {

// How the real window starts.
struct WindowSettings {
    // The window's first whole scale; nothing: the largest whose window fits the display well.
    std::optional<std::int32_t> scale;
    // Starts in desktop fullscreen; leaving it gives the window its size at `scale`.
    bool fullscreen = false;
};

}  // namespace platform::sdl
