/*
 * Packs floating-point colours into 24-bit pixels, clamping each channel to [0, 1] first and
 * keeping the key value out of the result.
 */
#include "assets/colour.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

std::uint32_t Channel(float value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::uint32_t ToPixel(Rgb colour) {
    const std::uint32_t pixel = Channel(colour.r) << 16 | Channel(colour.g) << 8 | Channel(colour.b);
    return pixel == kKey ? 0x0000FE00 : pixel;
}

}  // namespace assets
