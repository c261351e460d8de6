#include "platform/bmp/rle.h"

#include <algorithm>
#include <cstddef>

namespace platform::bmp::detail {
namespace {

enum class Step { Continue, Done, Truncated };

// Walks the codes, writing pixels when given somewhere to put them; x and y count from the
// bottom-left pixel, x saturating at the row's end.
class RleDecoder {
public:
    RleDecoder(const Format& format, std::span<const std::uint8_t> bytes,
               std::vector<std::uint32_t>* pixels)
        : format_(format), bytes_(bytes), pixels_(pixels), at_(format.pixelOffset),
          fourBit_(format.compression == Compression::Rle4) {}

    bool Run() {
        for (;;) {
            if (y_ >= format_.height) return true;  // rows beyond the height are ignored
            switch (Next()) {
            case Step::Continue: break;
            case Step::Done: return true;
            case Step::Truncated: return false;
            }
        }
    }

private:
    bool Has(std::size_t count) const {
        return at_ <= bytes_.size() && bytes_.size() - at_ >= count;
    }

    Step Next() {
        if (!Has(2)) return Step::Truncated;
        const std::uint8_t count = bytes_[at_];
        const std::uint8_t code = bytes_[at_ + 1];
        at_ += 2;
        if (count > 0) return Repeat(count, code);
        switch (code) {
        case 0: x_ = 0; ++y_; return Step::Continue;  // end of line
        case 1: return Step::Done;                    // end of bitmap
        case 2: return Delta();
        default: return Absolute(code);
        }
    }

    // RLE4 packs two pixels in a byte, high nibble first.
    unsigned Index(std::uint8_t byte, int i) const {
        return fourBit_ ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte;
    }

    Step Repeat(int count, std::uint8_t code) {
        for (int i = 0; i < count; ++i) Put(Index(code, i), x_ + i);
        Advance(count);
        return Step::Continue;
    }

    Step Delta() {
        if (!Has(2)) return Step::Truncated;
        Advance(bytes_[at_]);
        y_ += bytes_[at_ + 1];
        at_ += 2;
        return Step::Continue;
    }

    // Literal pixels, padded to a 16-bit boundary; a run past the row's end draws what fits in
    // the row, then ends the decoding.
    Step Absolute(int count) {
        const std::size_t dataBytes = fourBit_ ? (count + 1) / 2 : count;
        const std::size_t paddedBytes = (dataBytes + 1) & ~std::size_t{1};
        if (!Has(paddedBytes)) return Step::Truncated;
        const std::uint8_t* data = bytes_.data() + at_;
        for (int i = 0; i < count; ++i) Put(Index(data[fourBit_ ? i / 2 : i], i), x_ + i);
        if (x_ + count > format_.width) return Step::Done;
        at_ += paddedBytes;
        Advance(count);
        return Step::Continue;
    }

    void Put(unsigned index, std::int32_t x) {
        if (pixels_ == nullptr || x >= format_.width) return;  // a run past the row's end is cut
        const std::size_t row = static_cast<std::size_t>(format_.height - 1 - y_);
        (*pixels_)[row * static_cast<std::size_t>(format_.width) + static_cast<std::size_t>(x)] =
            format_.palette[index];
    }

    void Advance(int count) { x_ = std::min(x_ + count, format_.width); }

    const Format& format_;
    std::span<const std::uint8_t> bytes_;
    std::vector<std::uint32_t>* pixels_;
    std::size_t at_;
    bool fourBit_;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

}  // namespace

bool RleIsComplete(const Format& format, std::span<const std::uint8_t> bytes) {
    return RleDecoder(format, bytes, nullptr).Run();
}

void DecodeRle(const Format& format, std::span<const std::uint8_t> bytes,
               std::vector<std::uint32_t>& pixels) {
    RleDecoder(format, bytes, &pixels).Run();
}

}  // namespace platform::bmp::detail
