/*
 * Encodes an image with alpha as a PNG file: the signature, then a header chunk, one data chunk
 * and an empty end chunk, each framed with its length and checksum. Pixels are first laid out as
 * unfiltered rows of bytes, which the zlib stream then compresses. RowBytes sizes the rows and
 * also gives the compressor its look-back distance, so it must match what Scanlines writes.
 */
#include "assets/png_writer.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "assets/zlib_stream.h"

namespace assets {

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBigEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The table holds the effect of eight shift steps for each byte value and is built once, on the
// first call. Inverting all bits at the start and the end is part of PNG's CRC.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Length, type, data, and the CRC of type and data.
void PutChunk(Bytes& out, std::string_view type, const Bytes& data) {
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    // The length counts the data alone but the CRC starts at the type, so this position is taken
    // after the length is written.
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian32(out, Crc32(out.data() + typeStart, out.size() - typeStart));
}

// A row's filter byte and its pixels' bytes.
std::size_t RowBytes(const RgbaImage& image) { return 1 + 4 * static_cast<std::size_t>(image.width); }

// Each row behind filter type 0 (none), each pixel as R, G, B, A.
Bytes Scanlines(const RgbaImage& image) {
    Bytes rows;
    rows.reserve(static_cast<std::size_t>(image.height) * RowBytes(image));
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t argb = image.pixels[static_cast<std::size_t>(y) * image.width + x];
            // The shifts pick red, green, blue and then alpha out of 0xAARRGGBB: 0xFF102030 is
            // written as 10 20 30 FF.
            for (int shift : {16, 8, 0, 24}) rows.push_back(static_cast<std::uint8_t>(argb >> shift));
        }
    }
    return rows;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian32(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // eight bits, RGBA, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header);
    // Distance 4 catches runs of one colour. The row distance includes the filter byte: at a width
    // of 32 it is 1 + 4 * 32 = 129.
    const std::array<std::size_t, 2> repeats = {4, RowBytes(image)};  // the pixel before, the row above
    PutChunk(out, "IDAT", ZlibStream(Scanlines(image), repeats));
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace assets
