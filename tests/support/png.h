#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// A picture of the screen or of a window, 0x00RRGGBB (0xAARRGGBB as ReadPngWithAlpha gives it),
// top row first.
struct Screenshot {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
};

// The PNG file's pixels; nothing when it cannot be read.
std::optional<Screenshot> ReadPng(const std::string& path);

// The same, with each pixel's alpha in its top byte.
std::optional<Screenshot> ReadPngWithAlpha(const std::string& path);

}  // namespace test_support
