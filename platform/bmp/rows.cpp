/*
 * Unpacks uncompressed pixel rows into 0x00RRGGBB values, top row first. The bit count, and for 32
 * bits the compression, picks a row decoder; one shared loop then finds each row in the file and
 * its place in the image and hands both to that decoder. Row decoders do no bounds checks of their
 * own and rely on the format having been checked against the file's length.
 */
#include "platform/bmp/rows.h"

#include <array>
#include <cstddef>

namespace platform::bmp::detail {
namespace {

// A channel's value widened to 8 bits: fewer bits repeat their high bits (5-bit 31 gives 255),
// more bits keep their top 8.
class ChannelWidener {
public:
    // Needs at least one bit, since with none Repeat's loop would not advance; MakeChannel refuses
    // empty masks. The table spares each pixel the bit repetition.
    explicit ChannelWidener(const Channel& channel)
        : mask_(channel.mask),
          shift_(channel.shift),
          drop_(channel.bits > 8 ? channel.bits - 8 : 0) {
        const int bits = channel.bits > 8 ? 8 : channel.bits;
        for (std::uint32_t value = 0; value < table_.size(); ++value)
            table_[value] = Repeat(value & ((1u << bits) - 1), bits);
    }

    std::uint32_t operator()(std::uint32_t pixel) const {
        // Masking and shifting leave a value of at most `bits` bits, and the drop brings it within
        // the table: a 10-bit 1023 is shifted by 2 to 255.
        return table_[((pixel & mask_) >> shift_) >> drop_];
    }

private:
    // Lays copies of the value side by side from the top bit down, cutting the last one short. For
    // 5-bit 16, the first copy gives 16 << 3 = 128 and the second 16 >> 2 = 4, so the result is
    // 132.
    static std::uint32_t Repeat(std::uint32_t value, int bits) {
        std::uint32_t wide = 0;
        for (int at = 8 - bits; at > -bits; at -= bits)
            wide |= at >= 0 ? value << at : value >> -at;
        return wide & 0xFF;
    }

    std::uint32_t mask_;
    int shift_;
    int drop_;
    std::array<std::uint32_t, 256> table_{};
};

template <int Bits>
void DecodeIndexedRow(const Format& format, const std::uint8_t* row, std::uint32_t* out) {
    constexpr unsigned kIndexMask = (1u << Bits) - 1;
    for (std::int32_t x = 0; x < format.width; ++x) {
        const std::size_t bit = static_cast<std::size_t>(x) * Bits;
        // The leftmost pixel sits in the highest bits. With 4 bits, x = 3 starts at bit 12, so it
        // is in byte 1 with a shift of 0, the low nibble; with 1 bit, x = 0 has a shift of 7.
        const int shift = 8 - Bits - static_cast<int>(bit & 7);
        out[x] = format.palette[(row[bit >> 3] >> shift) & kIndexMask];
    }
}

// Blue, green, red bytes, then (for 32 bits) a byte that is not alpha and is ignored.
template <std::size_t Step>
void DecodeRgbRow(const Format& format, const std::uint8_t* row, std::uint32_t* out) {
    for (std::int32_t x = 0; x < format.width; ++x, row += Step)
        out[x] = static_cast<std::uint32_t>(row[2]) << 16 |
                 static_cast<std::uint32_t>(row[1]) << 8 | row[0];
}

// 16- or 32-bit pixels split by the format's channel masks.
template <std::size_t Step>
class MaskedRowDecoder {
public:
    // Builds the three tables once per image, as one decoder object serves all rows.
    explicit MaskedRowDecoder(const Format& format)
        : red_(format.channels[0]), green_(format.channels[1]), blue_(format.channels[2]) {}

    void operator()(const Format& format, const std::uint8_t* row, std::uint32_t* out) const {
        for (std::int32_t x = 0; x < format.width; ++x, row += Step) {
            const std::uint32_t pixel = Step == 2 ? ReadU16(row) : ReadU32(row);
            out[x] = red_(pixel) << 16 | green_(pixel) << 8 | blue_(pixel);
        }
    }

private:
    ChannelWidener red_, green_, blue_;
};

template <typename RowDecoder>
void DecodeEachRow(const Format& format, std::span<const std::uint8_t> bytes,
                   std::vector<std::uint32_t>& pixels, const RowDecoder& decodeRow) {
    const std::size_t width = static_cast<std::size_t>(format.width);
    const std::size_t height = static_cast<std::size_t>(format.height);
    for (std::size_t fileRow = 0; fileRow < height; ++fileRow) {
        // Each row is located afresh from rowBytes, so the padding at a row's end is skipped
        // without the row decoder knowing of it.
        const std::uint8_t* row = bytes.data() + format.pixelOffset + fileRow * format.rowBytes;
        // Bottom-up files are flipped here: with a height of 3, file row 0 goes to image row 2.
        const std::size_t imageRow = format.topDown ? fileRow : height - 1 - fileRow;
        decodeRow(format, row, pixels.data() + imageRow * width);
    }
}

}  // namespace

void DecodeRows(const Format& format, std::span<const std::uint8_t> bytes,
                std::vector<std::uint32_t>& pixels) {
    switch (format.bitCount) {
    case 1: DecodeEachRow(format, bytes, pixels, DecodeIndexedRow<1>); break;
    case 4: DecodeEachRow(format, bytes, pixels, DecodeIndexedRow<4>); break;
    case 8: DecodeEachRow(format, bytes, pixels, DecodeIndexedRow<8>); break;
    case 16: DecodeEachRow(format, bytes, pixels, MaskedRowDecoder<2>(format)); break;
    case 24: DecodeEachRow(format, bytes, pixels, DecodeRgbRow<3>); break;
    default:
        // 32-bit pixels use masks only when the file supplies them; otherwise the channels are
        // unset and the bytes are taken in fixed order.
        if (format.compression == Compression::Bitfields)
            DecodeEachRow(format, bytes, pixels, MaskedRowDecoder<4>(format));
        else
            DecodeEachRow(format, bytes, pixels, DecodeRgbRow<4>);
    }
}

}  // namespace platform::bmp::detail
