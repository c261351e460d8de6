#pragma once

#include <cstdint>

#include "game/assets.h"
#include "platform/gdi/pixel_buffer.h"

namespace assets {

struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }

// The transparent colour of every sheet, 0x00RRGGBB.
inline constexpr std::uint32_t kKey = platform::ToStored(game::kTransparentColour);

// The nearest 24-bit colour, 0x00RRGGBB; a colour that would be the key is nudged off it.
std::uint32_t ToPixel(Rgb colour);

}  // namespace assets
