// libFuzzer target for the bitmap decoder: no input may crash it, read or write out of bounds,
// or decode to an image that does not survive a round trip through Encode24.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/bmp/bmp.h"

namespace {

// A tiny RLE file may claim a 16384 x 16384 image, a gigabyte to clear on every run; the unit
// tests cover such sizes, so the fuzzer spends its time on files that claim fewer pixels.
constexpr std::int64_t kMaxClaimedPixels = 1 << 20;

std::uint32_t ReadLE(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

bool ClaimsManyPixels(const std::uint8_t* data, std::size_t size) {
    if (size < 26) return false;
    const bool core = ReadLE(data + 14, 4) == 12;
    const std::int64_t width = core ? std::int64_t{ReadLE(data + 18, 2)}
                                    : std::int32_t(ReadLE(data + 18, 4));
    const std::int64_t height = core ? std::int64_t{ReadLE(data + 20, 2)}
                                     : std::int32_t(ReadLE(data + 22, 4));
    return std::abs(width) * std::abs(height) > kMaxClaimedPixels;
}

void CheckImage(const platform::bmp::Image& image) {
    const std::size_t count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.width < 1 || image.height < 1 || image.width > platform::bmp::kMaxSide ||
        image.height > platform::bmp::kMaxSide || image.pixels.size() != count)
        std::abort();
    for (std::uint32_t pixel : image.pixels)
        if (pixel > 0xFFFFFF || (image.mono && pixel != 0 && pixel != 0xFFFFFF)) std::abort();
    const auto again = platform::bmp::Decode(platform::bmp::Encode24(image));
    if (!again || again->pixels != image.pixels) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (ClaimsManyPixels(data, size)) return -1;  // not added to the corpus
    const auto image = platform::bmp::Decode(std::span<const std::uint8_t>(data, size));
    if (image) CheckImage(*image);
    return 0;
}
