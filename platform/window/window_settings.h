#pragma once

#include <cstdint>
#include <optional>

#include "platform/window/controller_map.h"

namespace platform::window {

// How a real window starts.
struct WindowSettings {
    // The window's first whole scale; nothing: the largest whose window fits the display well.
    std::optional<std::int32_t> scale;
    // Starts in desktop fullscreen; leaving it gives the window its size at `scale`.
    bool fullscreen = false;
    // What game controllers' controls hold; empty: controllers hold nothing. The map's data
    // outlives the backend.
    ControllerMap controllers = {};
};

}  // namespace platform::window
