#pragma once

#include <string>

#include "platform/run_control.h"

namespace program {

// Writes the window's image as an 8-bit RGB PNG file, whole or not at all. False, with the
// reason in `whyNot`, when it cannot.
bool WritePng(const std::string& path, const platform::WindowImage& image, std::string& whyNot);

}  // namespace program
