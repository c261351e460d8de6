#pragma once

#include <optional>
#include <string>

#include "platform/host.h"

namespace program {

// Checks the game's six pictures in `folder` before any is loaded: the line to show for the
// first that is missing, cannot be read, is no bitmap or too small for its cells, or for a set
// that would take more than the start-up budget on a screen of `screen`. Nothing when all is well:
// each is then read and decoded once, and kept for LoadImageA (platform/gdi/decoded_pictures.h).
std::optional<std::string> CheckAssets(const std::string& folder, platform::Size screen);

}  // namespace program
