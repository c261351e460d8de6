#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// Bitmap files built from bytes: the decoder's test cases, also the fuzzer's seeds.
namespace bmp_test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t K = 0x000000;
inline constexpr std::uint32_t W = 0xFFFFFF;
inline constexpr std::uint32_t R = 0xFF0000;
inline constexpr std::uint32_t G = 0x00FF00;
inline constexpr std::uint32_t B = 0x0000FF;
inline constexpr std::uint32_t D = 0x123456;  // distinct from black, so a skipped pixel shows

// What to put in a file's headers; the file header is derived from it.
struct Header {
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> palette = {};  // 0x00RRGGBB
    std::vector<std::uint32_t> masks = {};    // after a 40-byte header, inside the larger ones
    std::optional<std::uint32_t> offBits = {};  // default: just after the palette
};

inline void PutLE(Bytes& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline Bytes InfoHeader(const Header& h) {
    Bytes info(h.headerSize, 0);
    PutLE(info, 0, h.headerSize, 4);
    if (h.headerSize == 12) {
        PutLE(info, 4, static_cast<std::uint32_t>(h.width), 2);
        PutLE(info, 6, static_cast<std::uint32_t>(h.height), 2);
        PutLE(info, 8, 1, 2);
        PutLE(info, 10, h.bitCount, 2);
        return info;
    }
    PutLE(info, 4, static_cast<std::uint32_t>(h.width), 4);
    PutLE(info, 8, static_cast<std::uint32_t>(h.height), 4);
    PutLE(info, 12, 1, 2);
    PutLE(info, 14, h.bitCount, 2);
    PutLE(info, 16, h.compression, 4);
    PutLE(info, 32, h.colorsUsed, 4);
    if (!h.masks.empty() && h.headerSize == 40) info.resize(40 + 4 * h.masks.size());
    for (std::size_t i = 0; i < h.masks.size(); ++i) PutLE(info, 40 + 4 * i, h.masks[i], 4);
    return info;
}

inline Bytes Palette(const Header& h) {
    const std::size_t entryBytes = h.headerSize == 12 ? 3 : 4;
    Bytes out(h.palette.size() * entryBytes, 0);
    for (std::size_t i = 0; i < h.palette.size(); ++i) PutLE(out, i * entryBytes, h.palette[i], 3);
    return out;
}

// A whole file: file header, info header (and masks), palette, then the pixel data.
inline Bytes File(const Header& h, const Bytes& pixelData) {
    const Bytes info = InfoHeader(h);
    const Bytes palette = Palette(h);
    const std::size_t paletteEnd = 14 + info.size() + palette.size();
    const std::uint32_t offBits = h.offBits.value_or(static_cast<std::uint32_t>(paletteEnd));
    const std::size_t pixelsAt = offBits > paletteEnd ? offBits : paletteEnd;
    Bytes out(pixelsAt + pixelData.size(), 0xEE);  // 0xEE fills a gap before the pixels
    out[0] = 'B';
    out[1] = 'M';
    PutLE(out, 2, static_cast<std::uint32_t>(out.size()), 4);
    PutLE(out, 6, 0, 4);
    PutLE(out, 10, offBits, 4);
    const auto at = [&out](std::size_t offset) {
        return out.begin() + static_cast<std::ptrdiff_t>(offset);
    };
    std::copy(info.begin(), info.end(), at(14));
    std::copy(palette.begin(), palette.end(), at(14 + info.size()));
    std::copy(pixelData.begin(), pixelData.end(), at(pixelsAt));
    return out;
}

// Rows in file order, each padded to 4 bytes with a byte that would show if it were read.
inline Bytes Rows(std::initializer_list<Bytes> rows) {
    Bytes out;
    for (const Bytes& row : rows) {
        out.insert(out.end(), row.begin(), row.end());
        out.resize((out.size() + 3) / 4 * 4, 0xEE);
    }
    return out;
}

// A full palette of `size` entries starting with `first`, the rest filled with D.
inline std::vector<std::uint32_t> FullPalette(std::initializer_list<std::uint32_t> first,
                                              std::size_t size) {
    std::vector<std::uint32_t> palette(first);
    palette.resize(size, D);
    return palette;
}

struct DecodeCase {
    std::string name;
    Bytes file;
    std::int32_t width;
    std::int32_t height;
    bool mono;
    std::vector<std::uint32_t> pixels;  // top row first
};

// A picture's size as its headers state it.
struct StatedSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct MalformedCase {
    std::string name;
    Bytes file;
    // What the headers alone give: a size when only what follows them is wrong, else nothing.
    std::optional<StatedSize> statedSize = {};
};

// A 3 x 2 24-bit image: top row B G R, bottom row W D K.
inline const Bytes kRgbTopRow = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
inline const Bytes kRgbBottomRow = {0xFF, 0xFF, 0xFF, 0x56, 0x34, 0x12, 0, 0, 0};
inline Bytes Rgb3x2BottomUp() { return Rows({kRgbBottomRow, kRgbTopRow}); }
inline const std::vector<std::uint32_t> kRgb3x2 = {B, G, R, W, D, K};

inline Header Rgb3x2Header(std::uint32_t headerSize) {
    return {.headerSize = headerSize, .width = 3, .height = 2};
}

}  // namespace bmp_test
