#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The layout of a bitmap file as read from its headers, checked against the file's length.
namespace platform::bmp::detail {

enum class Compression { Rgb, Rle8, Rle4, Bitfields };

inline bool IsRle(Compression c) { return c == Compression::Rle8 || c == Compression::Rle4; }

// One colour channel of a 16- or 32-bit pixel: a contiguous run of `bits` bits at `shift`.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
};

struct Format {
    std::int32_t width = 0;
    std::int32_t height = 0;  // always positive; see topDown
    bool topDown = false;
    int bitCount = 0;
    Compression compression = Compression::Rgb;
    // 0x00RRGGBB; entries past paletteSize stay black, so any index is safe.
    std::array<std::uint32_t, 256> palette{};
    int paletteSize = 0;
    std::array<Channel, 3> channels{};  // red, green, blue; 16 bits and BI_BITFIELDS only
    std::size_t pixelOffset = 0;        // where the pixel data starts
    std::size_t rowBytes = 0;           // uncompressed rows, padded to 4 bytes
};

// The format the headers and palette at the start of a file state, or nothing when they are not
// ones this decoder reads. The bytes need hold no more than kHeaderBytes.
std::optional<Format> ParseHeaders(std::span<const std::uint8_t> bytes);

// The file's format, as ParseHeaders reads it; for uncompressed files it also checks that every
// pixel row is present.
std::optional<Format> ParseFormat(std::span<const std::uint8_t> bytes);

inline std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace platform::bmp::detail
