#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files/input_file.h"

// Windows bitmap files: decoding (what LoadImageA reads) and 24-bit encoding (what tools write).
namespace platform::bmp {

// The largest picture read or made: each side, and the pixels in all (256 MiB at 32 bits). A file
// claiming more is refused when its header is read, before any pixel is decoded.
inline constexpr std::int32_t kMaxSide = 16384;
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
// The largest file read: the largest image at four bytes a pixel (no row takes more), with room
// for headers and palette.
inline constexpr std::size_t kMaxFileBytes = static_cast<std::size_t>(kMaxPixels) * 4 + 64 * 1024;
// Enough of a file's first bytes to hold its headers and palette, whatever their kind.
inline constexpr std::size_t kHeaderBytes = 2048;

struct Image {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // A 1-bit file whose palette is exactly black then white; its pixels are 0x000000 or 0xFFFFFF.
    bool mono = false;
    std::vector<std::uint32_t> pixels;  // width * height, top row first, 0x00RRGGBB
};

struct Dimensions {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool mono = false;  // as Image::mono
};

// The image in a file's bytes, or nothing when they are not a bitmap this decoder reads.
std::optional<Image> Decode(std::span<const std::uint8_t> bytes);

// The size a file's headers state, and whether its image is mono, from its first kHeaderBytes
// bytes (or all of a shorter file) and without decoding a pixel; nothing when they are not
// headers this decoder reads.
std::optional<Dimensions> ReadDimensions(std::span<const std::uint8_t> head);

// Reads and decodes a plain file path; nothing for a missing, unreadable or non-regular file,
// one longer than kMaxFileBytes, and one whose image is larger than memory can hold.
std::optional<Image> ReadFile(const std::string& path);

// As ReadFile, for a file opened as a regular file whose first bytes, `bytes`, are already read
// from it: reads the rest after them and decodes the whole.
std::optional<Image> ReadRest(files::InputFile& file, std::string bytes);

// A bottom-up 24-bit BI_RGB file of the image; empty when its size is outside 1..kMaxSide or
// its pixels do not number width * height.
std::vector<std::uint8_t> Encode24(const Image& image);

}  // namespace platform::bmp
