// libFuzzer target for the bitmap decoder: no input may crash it, read or write out of bounds,
// or decode to an image that does not survive a round trip through Encode24.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/bmp.h"

namespace {

// Round trips above this many pixels cost more memory than they add coverage.
constexpr std::size_t kRoundTripPixels = 1 << 22;

void CheckImage(const platform::bmp::Image& image) {
    const std::size_t count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.width < 1 || image.height < 1 || image.width > platform::bmp::kMaxSide ||
        image.height > platform::bmp::kMaxSide || image.pixels.size() != count)
        std::abort();
    for (std::uint32_t pixel : image.pixels)
        if (pixel > 0xFFFFFF || (image.mono && pixel != 0 && pixel != 0xFFFFFF)) std::abort();
    if (count > kRoundTripPixels) return;
    const auto again = platform::bmp::Decode(platform::bmp::Encode24(image));
    if (!again || again->pixels != image.pixels) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = platform::bmp::Decode(std::span<const std::uint8_t>(data, size));
    if (image) CheckImage(*image);
    return 0;
}
