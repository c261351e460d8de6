#pragma once

#include <string>

#include "platform/bmp/bmp.h"

namespace program {

// The ship's first cell as the ship sheet in `folder` holds it, for the window's icon; empty
// when the sheet cannot be read. Its transparent colour is kTransparentColour.
platform::bmp::Image ShipIcon(const std::string& folder);

}  // namespace program
