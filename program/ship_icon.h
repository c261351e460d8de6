#pragma once

#include <string>

#include "platform/host/backend.h"

namespace program {

// The ship's first cell, its transparent colour left out, for the window's icon: taken from the
// ship sheet that the start-up checked and decoded from `folder`; empty when none was.
platform::WindowIcon ShipIcon(const std::string& folder);

}  // namespace program
