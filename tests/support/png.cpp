#include "tests/support/png.h"

#include <cstddef>
#include <memory>

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace test_support {

std::optional<Screenshot> ReadPngWithAlpha(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load(path.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!rgba) return std::nullopt;
    Screenshot shot{width, height, {}};
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    shot.pixels.reserve(count);
    for (const stbi_uc* p = rgba.get(); p != rgba.get() + 4 * count; p += 4)
        shot.pixels.push_back(std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 |
                              std::uint32_t{p[1]} << 8 | p[2]);
    return shot;
}

std::optional<Screenshot> ReadPng(const std::string& path) {
    std::optional<Screenshot> shot = ReadPngWithAlpha(path);
    if (shot)
        for (std::uint32_t& pixel : shot->pixels) pixel &= 0x00FFFFFFu;
    return shot;
}

}  // namespace test_support
