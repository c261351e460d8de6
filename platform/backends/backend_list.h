#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/backend.h"
#include "platform/window/window_settings.h"

namespace platform::backends {

// The backend named `name` (as "headless"), or with no name the first of this build's that shows
// a window here; nullptr with the reason in `whyNot`.
std::unique_ptr<Backend> CreateBackend(std::optional<std::string_view> name,
                                       const window::WindowSettings& settings, std::string& whyNot);

}  // namespace platform::backends
