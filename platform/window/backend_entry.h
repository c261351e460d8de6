#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/host/backend.h"
#include "platform/window/window_settings.h"

namespace platform::window {

// A backend as the program chooses it: by name, or as the first that shows a window here.
struct BackendEntry {
    std::string_view name;
    // Whether it can show the game's window on this system, unasked.
    bool (*showsWindowHere)();
    // The backend, or nullptr with the reason in `whyNot`.
    std::unique_ptr<Backend> (*create)(const WindowSettings& settings, std::string& whyNot);
};

}  // namespace platform::window
