/*
 * Turns the first bytes of a bitmap file into a checked description of its layout. Parsing moves
 * forward through the file header, info header, channel masks and palette, and each part is tested
 * against the available length before it is read. The raw fields are held apart until their ranges
 * are checked, and any failure gives up the whole format. The full parse adds a check that
 * uncompressed rows are all present, while run-length data is left for its own decoder to check.
 */
#include "platform/bmp/format.h"

#include <bit>

#include "platform/bmp/bmp.h"

namespace platform::bmp::detail {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kCoreHeaderBytes = 12;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::size_t kMaskBytes = 12;  // red, green and blue masks after a 40-byte header

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;

// What the info header says, before any of it is checked.
struct InfoFields {
    // Wider than the file's fields, so that negating a height of -2147483648 does not overflow.
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bitCount = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colorsUsed = 0;
};

bool IsKnownHeaderSize(std::uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// The 12-byte header has unsigned 16-bit sides and no compression or colour count, so those keep
// their defaults; the longer headers share one layout with signed 32-bit sides. The caller has
// checked that `headerBytes` bytes are there.
InfoFields ReadInfo(const std::uint8_t* info, std::size_t headerBytes) {
    InfoFields fields;
    if (headerBytes == kCoreHeaderBytes) {
        fields.width = ReadU16(info + 4);
        fields.height = ReadU16(info + 6);
        fields.bitCount = ReadU16(info + 10);
        return fields;
    }
    fields.width = static_cast<std::int32_t>(ReadU32(info + 4));
    fields.height = static_cast<std::int32_t>(ReadU32(info + 8));
    fields.bitCount = ReadU16(info + 14);
    fields.compression = ReadU32(info + 16);
    fields.colorsUsed = ReadU32(info + 32);
    return fields;
}

// A negative height means top-down rows: -2 gives a height of 2 with topDown set. The sides alone
// do not suffice, since 16384 by 4096 just reaches kMaxPixels and 16384 by 4097 is refused.
bool SetSize(Format& format, std::int64_t width, std::int64_t height) {
    const std::int64_t rows = height < 0 ? -height : height;
    if (width < 1 || width > kMaxSide || rows < 1 || rows > kMaxSide || width * rows > kMaxPixels)
        return false;
    format.width = static_cast<std::int32_t>(width);
    format.height = static_cast<std::int32_t>(rows);
    format.topDown = height < 0;
    return true;
}

bool IsSupportedBitCount(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

// The compression, when it belongs to the bit count.
std::optional<Compression> ReadCompression(std::uint32_t value, int bitCount) {
    switch (value) {
    case kBiRgb: return Compression::Rgb;
    case kBiRle8: return bitCount == 8 ? std::optional(Compression::Rle8) : std::nullopt;
    case kBiRle4: return bitCount == 4 ? std::optional(Compression::Rle4) : std::nullopt;
    case kBiBitfields:
        return bitCount == 16 || bitCount == 32 ? std::optional(Compression::Bitfields)
                                                : std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<Channel> MakeChannel(std::uint32_t mask) {
    // Without this test the count of trailing zeros would be 32, and shifting a 32-bit value by
    // that much is undefined.
    if (mask == 0) return std::nullopt;
    const int shift = std::countr_zero(mask);
    const std::uint32_t run = mask >> shift;
    // Adding 1 to an unbroken run of ones clears it all. Mask 0x07E0 gives run 0x3F, and 0x3F &
    // 0x40 is 0, so it becomes shift 5, 6 bits; mask 0x0500 gives run 5, and 5 & 6 is 4, so it is
    // refused.
    if ((run & (run + 1)) != 0) return std::nullopt;  // not contiguous
    return Channel{mask, shift, std::popcount(run)};
}

// Masks are in red, green, blue order and may not share a bit. On failure some channels may
// already be set, so the caller must drop the format.
bool SetChannels(Format& format, const std::array<std::uint32_t, 3>& masks) {
    if ((masks[0] & masks[1]) != 0 || (masks[0] & masks[2]) != 0 || (masks[1] & masks[2]) != 0)
        return false;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const auto channel = MakeChannel(masks[i]);
        if (!channel) return false;
        format.channels[i] = *channel;
    }
    return true;
}

// Reads the palette at `at`; the offset just past it, or nothing when the file ends inside it.
std::optional<std::size_t> ReadPalette(Format& format, std::span<const std::uint8_t> bytes,
                                       std::size_t at, std::size_t entryBytes,
                                       std::uint32_t colorsUsed) {
    // Callers pass only bit counts up to 8, so this is at most 256, the size of the palette array.
    const std::uint32_t full = 1u << format.bitCount;
    // Zero stands for a full palette and larger counts are cut to it: a 4-bit file stating 0 or 20
    // colours has 16, one stating 5 has 5.
    const std::uint32_t entries = colorsUsed == 0 || colorsUsed > full ? full : colorsUsed;
    // `at` must not lie past the end or the subtraction would wrap; ParseHeaders has checked that.
    if ((bytes.size() - at) / entryBytes < entries) return std::nullopt;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint8_t* entry = bytes.data() + at + i * entryBytes;
        format.palette[i] = static_cast<std::uint32_t>(entry[2]) << 16 |
                            static_cast<std::uint32_t>(entry[1]) << 8 | entry[0];
    }
    format.paletteSize = static_cast<int>(entries);
    return at + entries * entryBytes;
}

// rowBytes must not be zero, so this is not for run-length formats. The last row counts only with
// its padding included.
bool HoldsAllRows(const Format& format, std::size_t fileBytes) {
    if (format.pixelOffset > fileBytes) return false;
    return (fileBytes - format.pixelOffset) / format.rowBytes >=
           static_cast<std::size_t>(format.height);
}

}  // namespace

std::optional<Format> ParseHeaders(std::span<const std::uint8_t> bytes) {
    // The extra 4 bytes are the info header's own size field, read just below to learn which
    // header follows.
    if (bytes.size() < kFileHeaderBytes + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    const std::uint32_t offBits = ReadU32(bytes.data() + 10);
    const std::uint32_t headerBytes = ReadU32(bytes.data() + kFileHeaderBytes);
    if (!IsKnownHeaderSize(headerBytes)) return std::nullopt;
    std::size_t headersEnd = kFileHeaderBytes + headerBytes;
    if (bytes.size() < headersEnd) return std::nullopt;

    Format format;
    const InfoFields info = ReadInfo(bytes.data() + kFileHeaderBytes, headerBytes);
    if (!SetSize(format, info.width, info.height) || !IsSupportedBitCount(info.bitCount))
        return std::nullopt;
    format.bitCount = info.bitCount;
    const auto compression = ReadCompression(info.compression, info.bitCount);
    if (!compression) return std::nullopt;
    format.compression = *compression;
    // The run-length decoder counts its rows from the bottom and has no top-down mode.
    if (IsRle(format.compression) && format.topDown) return std::nullopt;

    if (format.compression == Compression::Bitfields) {
        // Longer headers hold the masks within themselves, at the same offset where they follow a
        // 40-byte header. Only the 40-byte case therefore moves the end of the headers.
        if (headerBytes == kInfoHeaderBytes) headersEnd += kMaskBytes;
        if (bytes.size() < headersEnd) return std::nullopt;
        const std::uint8_t* masks = bytes.data() + kFileHeaderBytes + kInfoHeaderBytes;
        if (!SetChannels(format, {ReadU32(masks), ReadU32(masks + 4), ReadU32(masks + 8)}))
            return std::nullopt;
    } else if (format.bitCount == 16) {
        SetChannels(format, {0x7C00, 0x03E0, 0x001F});  // 5-5-5
    }

    std::size_t pixelsStart = headersEnd;
    if (format.bitCount <= 8) {
        // Palette entries are three bytes after a 12-byte header and four after the others; the
        // fourth byte is ignored.
        const std::size_t entryBytes = headerBytes == kCoreHeaderBytes ? 3 : 4;
        const auto paletteEnd = ReadPalette(format, bytes, headersEnd, entryBytes, info.colorsUsed);
        if (!paletteEnd) return std::nullopt;
        pixelsStart = *paletteEnd;
    }
    // An offset into the headers or the palette is taken to mean the pixels follow the palette.
    format.pixelOffset = offBits < pixelsStart ? pixelsStart : offBits;
    // Run-length rows have no fixed length, so rowBytes stays 0.
    if (IsRle(format.compression)) return format;
    const std::size_t rowBits = static_cast<std::size_t>(format.width) * format.bitCount;
    // Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which gives 4 units, or
    // 16 bytes.
    format.rowBytes = (rowBits + 31) / 32 * 4;
    return format;
}

std::optional<Format> ParseFormat(std::span<const std::uint8_t> bytes) {
    std::optional<Format> format = ParseHeaders(bytes);
    // The run-length test must come before HoldsAllRows, which would otherwise divide by a
    // rowBytes of 0.
    if (format && !IsRle(format->compression) && !HoldsAllRows(*format, bytes.size()))
        return std::nullopt;
    return format;
}

}  // namespace platform::bmp::detail
