#pragma once

#include <cstdint>
#include <optional>

#include "platform/bmp/bmp.h"

namespace platform::sdl {

// A picture for the window's icon; its pixels of the colour `transparent` (0x00RRGGBB) are left
// out.
struct WindowIcon {
    bmp::Image picture;  // no icon when empty
    std::uint32_t transparent = 0;
};

// How the real window starts.
struct WindowSettings {
    // The window's first whole scale; nothing: the largest whose window fits the display well.
    std::optional<std::int32_t> scale;
    // Starts in desktop fullscreen; leaving it gives the window its size at `scale`.
    bool fullscreen = false;
    WindowIcon icon = {};
};

}  // namespace platform::sdl
