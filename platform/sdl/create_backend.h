#pragma once

#include <memory>
#include <string>

#include "platform/host/backend.h"
#include "platform/window/backend_entry.h"
#include "platform/window/window_settings.h"

namespace platform::sdl {

// The real window's backend: nullptr when the window system cannot be used (no display), with
// the reason in `whyNot`.
std::unique_ptr<Backend> CreateBackend(const window::WindowSettings& settings, std::string& whyNot);

// "sdl": it shows the window wherever it was built, and says why not when there is no display.
extern const window::BackendEntry kSdlBackend;

}  // namespace platform::sdl
