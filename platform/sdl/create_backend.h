#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/backend.h"

namespace platform::sdl {

// The real window's backend: nullptr when the window system cannot be used (no display), with
// the reason in `whyNot`. `scale`: the window's first whole scale; nothing: the largest whose
// window fits the display well.
std::unique_ptr<Backend> CreateBackend(std::optional<std::int32_t> scale, std::string& whyNot);

}  // namespace platform::sdl
