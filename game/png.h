#pragma once

#include <string>

#include "platform/bmp/bmp.h"

namespace platform::png {

// Writes the image (0x00RRGGBB pixels) as an 8-bit RGB PNG file, whole or not at all. False,
// with the reason in `whyNot`, when it cannot.
bool WriteFile(const std::string& path, const bmp::Image& image, std::string& whyNot);

}  // namespace platform::png
