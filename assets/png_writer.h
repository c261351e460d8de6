#pragma once

#include <cstdint>
#include <vector>

namespace assets {

// A picture with alpha: 0xAARRGGBB, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The image as a PNG file: eight-bit RGBA, no filtering, its data compressed by our own deflate,
// so that it needs no compression library.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);

}  // namespace assets
