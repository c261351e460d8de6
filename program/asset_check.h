#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "program/refusal.h"
#include "platform/host.h"

namespace program {

// Checks the game's six pictures in `folder` before any is loaded: refuses the first that is
// missing, cannot be read, is no bitmap or too small for its cells, or a set whose start-up would
// hold more than its budget on a screen of `screen`, the window at `scale` (1 when it fits itself
// to the screen). Nothing when all is well: each is then read and decoded once, and kept for
// LoadImageA (platform/gdi/decoded_pictures.h).
std::optional<Refusal> CheckAssets(const std::string& folder, platform::Size screen,
                                   std::int32_t scale);

}  // namespace program
