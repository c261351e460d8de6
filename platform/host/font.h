#pragma once

#include <array>
#include <cstdint>

// The host's label font: printable ASCII in 5 x 7 glyphs.
namespace platform {

inline constexpr std::int32_t kGlyphColumns = 5;
inline constexpr std::int32_t kGlyphRows = 7;

// One row per byte, top row first, the leftmost pixel in bit 4.
using Glyph = std::array<std::uint8_t, kGlyphRows>;

// The glyph of a printable ASCII character (' ' to '~'); blank for any other character.
const Glyph& GlyphOf(char character);

}  // namespace platform
