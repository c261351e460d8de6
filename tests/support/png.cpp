#include "tests/support/png.h"

#include <png.h>

#include <cstring>

namespace test_support {

std::optional<Screenshot> ReadPngWithAlpha(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
    image.format = PNG_FORMAT_BGRA;  // one little-endian 0xAARRGGBB word per pixel
    Screenshot shot;
    shot.width = static_cast<std::int32_t>(image.width);
    shot.height = static_cast<std::int32_t>(image.height);
    shot.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    if (png_image_finish_read(&image, nullptr, shot.pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return shot;
}

std::optional<Screenshot> ReadPng(const std::string& path) {
    std::optional<Screenshot> shot = ReadPngWithAlpha(path);
    if (shot)
        for (std::uint32_t& pixel : shot->pixels) pixel &= 0x00FFFFFFu;
    return shot;
}

}  // namespace test_support
