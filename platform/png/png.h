#pragma once

#include <cstdint>
#include <span>
#include <vector>

// PNG files, eight bits a channel: what the screenshots and the icons are written as.
namespace platform::png {

// Which channels of each 0xAARRGGBB pixel the file keeps.
enum class Channels { Rgb, Rgba };

// The file's bytes for `width` x `height` pixels, 0xAARRGGBB, top row first; empty when the
// pixels do not number width * height, there are none, or their rows are too large to compress.
std::vector<std::uint8_t> Encode(std::int32_t width, std::int32_t height,
                                 std::span<const std::uint32_t> pixels, Channels channels);

}  // namespace platform::png
