/*
 * Turns bitmap bytes into an Image and an Image back into bytes. Decoding has one path: ReadFile
 * hands an opened file to ReadRest, which reads it under the size limit and passes the bytes to
 * Decode. Decode settles the format first, then allocates the pixels and lets the run-length or
 * the plain row decoder fill them. ReadDimensions stops after the headers, and Encode24 builds its
 * file in memory.
 */
#include "platform/bmp/bmp.h"

#include <cstddef>
#include <new>

#include "platform/bmp/format.h"
#include "platform/bmp/rle.h"
#include "platform/bmp/rows.h"

namespace platform::bmp {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

constexpr std::size_t kEncodedHeaderBytes = 14 + 40;

// Palette order counts: white then black is not mono, though its pixels still decode to the right
// colours.
bool IsBlackWhite(const detail::Format& format) {
    return format.bitCount == 1 && format.paletteSize == 2 && format.palette[0] == kBlack &&
           format.palette[1] == kWhite;
}

// Low byte first, whatever the host's byte order; the caller must have sized `out` to hold the
// bytes.
void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    PutU16(out, at, value);
    PutU16(out, at + 2, value >> 16);
}

// The sides are tested before the casts, so a negative one cannot become a huge size.
bool IsWhole(const Image& image) {
    return image.width >= 1 && image.width <= kMaxSide && image.height >= 1 &&
           image.height <= kMaxSide &&
           image.pixels.size() ==
               static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

}  // namespace

std::optional<Image> Decode(std::span<const std::uint8_t> bytes) {
    const auto format = detail::ParseFormat(bytes);
    if (!format) return std::nullopt;
    const bool rle = detail::IsRle(format->compression);
    if (rle && !detail::RleIsComplete(*format, bytes)) return std::nullopt;
    Image image;
    image.width = format->width;
    image.height = format->height;
    image.mono = IsBlackWhite(*format);
    // Black matters for RLE files: pixels skipped by a delta or an early end of line are never
    // written.
    image.pixels.assign(
        static_cast<std::size_t>(format->width) * static_cast<std::size_t>(format->height), kBlack);
    if (rle)
        detail::DecodeRle(*format, bytes, image.pixels);
    else
        detail::DecodeRows(*format, bytes, image.pixels);
    return image;
}

// Success does not promise that Decode will succeed, since the pixel data is not checked here.
std::optional<Dimensions> ReadDimensions(std::span<const std::uint8_t> head) {
    const auto format = detail::ParseHeaders(head);
    if (!format) return std::nullopt;
    return Dimensions{format->width, format->height, IsBlackWhite(*format)};
}

std::optional<Image> ReadFile(const std::string& path) {
    files::InputFile file(path, files::InputFile::Kinds::RegularOnly);
    if (!file.IsOpen() || file.Size() > kMaxFileBytes) return std::nullopt;
    return ReadRest(file, {});
}

std::optional<Image> ReadRest(files::InputFile& file, std::string bytes) {
    // The size test must precede the subtraction, which is unsigned and would wrap for an
    // oversized prefix.
    try {
        // A byte past the largest file tells that the file is larger.
        if (bytes.size() > kMaxFileBytes || !file.Read(bytes, kMaxFileBytes + 1 - bytes.size()) ||
            bytes.size() > kMaxFileBytes)
            return std::nullopt;
        return Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // a small file may validly claim an image larger than memory
    }
}

std::vector<std::uint8_t> Encode24(const Image& image) {
    if (!IsWhole(image)) return {};
    const std::size_t width = static_cast<std::size_t>(image.width);
    const std::size_t height = static_cast<std::size_t>(image.height);
    // Rounds up to a multiple of 4: width 5 needs 15 bytes and takes 16.
    const std::size_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::size_t fileBytes = kEncodedHeaderBytes + rowBytes * height;
    // The zero fill supplies the row padding and every header field not set below.
    std::vector<std::uint8_t> out(fileBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutU32(out, 2, static_cast<std::uint32_t>(fileBytes));
    PutU32(out, 10, kEncodedHeaderBytes);
    PutU32(out, 14, 40);
    PutU32(out, 18, static_cast<std::uint32_t>(image.width));
    // A positive height marks the rows as bottom-up.
    PutU32(out, 22, static_cast<std::uint32_t>(image.height));
    PutU16(out, 26, 1);   // planes
    PutU16(out, 28, 24);  // bits per pixel; compression 0 is BI_RGB
    PutU32(out, 34, static_cast<std::uint32_t>(rowBytes * height));
    for (std::size_t y = 0; y < height; ++y) {
        // File row 0 is the image's last row.
        const std::uint32_t* source = image.pixels.data() + (height - 1 - y) * width;
        std::uint8_t* row = out.data() + kEncodedHeaderBytes + y * rowBytes;
        for (std::size_t x = 0; x < width; ++x, row += 3) {
            // Blue, green, red; the pixel's top byte is dropped.
            row[0] = static_cast<std::uint8_t>(source[x]);
            row[1] = static_cast<std::uint8_t>(source[x] >> 8);
            row[2] = static_cast<std::uint8_t>(source[x] >> 16);
        }
    }
    return out;
}

}  // namespace platform::bmp
