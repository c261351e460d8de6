#pragma once

#include <memory>
#include <string>

#include "platform/host/backend.h"
#include "platform/sdl/window_settings.h"

namespace platform::sdl {

// The real window's backend: nullptr when the window system cannot be used (no display), with
// the reason in `whyNot`.
std::unique_ptr<Backend> CreateBackend(const WindowSettings& settings, std::string& whyNot);

}  // namespace platform::sdl
