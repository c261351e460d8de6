/*
 * Encodes the window's image as PNG in memory first, then has WriteReplacing put the finished
 * bytes in the file, so an image that cannot be encoded never touches the path.
 */
#include "program/png.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/files/output_file.h"
#include "platform/png/png.h"

namespace program {

bool WritePng(const std::string& path, const platform::WindowImage& image, std::string& whyNot) {
    const std::vector<std::uint8_t> bytes =
        platform::png::Encode(image.width, image.height, image.pixels, platform::png::Channels::Rgb);
    if (bytes.empty()) {
        whyNot = "there is no image to write";
        return false;
    }
    const auto write = [&](std::FILE* file, std::string& why) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return true;
        // errno is read straight after the short fwrite, before another call can change it.
        why = "cannot be written (" + std::string(std::strerror(errno)) + ")";
        return false;
    };
    return platform::files::WriteReplacing(path, write, whyNot);
}

}  // namespace program
