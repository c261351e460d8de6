#pragma once

#include <string>

#include "platform/bmp/bmp.h"
#include "platform/host/backend.h"

namespace program {

// The ship's first cell, its transparent colour left out, for the window's icon: taken from the
// ship sheet that the start-up checked and decoded from `folder`; empty when none was. A cell
// larger than an icon needs is shown as every k-th pixel of every k-th row, for the smallest
// whole k that brings it within kLargestIconSide.
platform::WindowIcon ShipIcon(const std::string& folder);

// The largest icon side: the largest the program installs. A window system may refuse more (X
// takes no window property longer than its requests).
inline constexpr std::int32_t kLargestIconSide = 512;

// The icon's size for a ship sheet of `sheet`.
platform::Size ShipIconSize(platform::bmp::Dimensions sheet);

}  // namespace program
