#include "program/png.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "program/output_file.h"

namespace program {

bool WritePng(const std::string& path, const platform::WindowImage& image, std::string& whyNot) {
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != count) {
        whyNot = "there is no image to write";
        return false;
    }
    std::vector<std::uint8_t> rgb;
    rgb.reserve(count * 3);
    for (const std::uint32_t pixel : image.pixels) {
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    const auto write = [&](std::FILE* file, std::string& why) {
        png_image description{};
        description.version = PNG_IMAGE_VERSION;
        description.width = static_cast<png_uint_32>(image.width);
        description.height = static_cast<png_uint_32>(image.height);
        description.format = PNG_FORMAT_RGB;
        if (png_image_write_to_stdio(&description, file, 0, rgb.data(), 0, nullptr) != 0)
            return true;
        why = description.message;
        png_image_free(&description);
        return false;
    };
    return WriteReplacing(path, write, whyNot);
}

}  // namespace program
