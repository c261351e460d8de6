#include "platform/png/png.h"

#include <climits>
#include <cstddef>
#include <utility>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform::png {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Longer hash chains than the library's default of 8 make the icons up to 1 % smaller; longer
// ones, no smaller.
constexpr int kCompressionLevel = 16;

// The library's filter choices that win on our pictures: each row its own filter (the enlarged
// icons), and no filter at all (the tiled screenshot, the smallest icons).
constexpr int kEachRowItsOwn = -1;
constexpr int kNone = 0;

// The pixels as the file's channels, in its order: R, G, B and, when kept, A.
Bytes ChannelBytes(std::span<const std::uint32_t> pixels, int count) {
    Bytes bytes;
    bytes.reserve(pixels.size() * static_cast<std::size_t>(count));
    for (const std::uint32_t pixel : pixels) {
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(pixel >> 16),
                                   static_cast<std::uint8_t>(pixel >> 8), static_cast<std::uint8_t>(pixel)});
        if (count == 4) bytes.push_back(static_cast<std::uint8_t>(pixel >> 24));
    }
    return bytes;
}

void Append(void* context, void* data, int size) {
    Bytes& file = *static_cast<Bytes*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    file.insert(file.end(), bytes, bytes + size);
}

Bytes EncodeFiltered(const Bytes& channels, int width, int height, int count, int filter) {
    stbi_write_png_compression_level = kCompressionLevel;
    stbi_write_force_png_filter = filter;
    Bytes file;
    if (stbi_write_png_to_func(Append, &file, width, height, count, channels.data(), width * count) == 0)
        file.clear();
    return file;
}

}  // namespace

Bytes Encode(std::int32_t width, std::int32_t height, std::span<const std::uint32_t> pixels,
             Channels channels) {
    const int count = channels == Channels::Rgba ? 4 : 3;
    // The library counts the filtered rows' bytes in an int.
    if (width <= 0 || height <= 0 || (std::int64_t{width} * count + 1) * height > INT_MAX ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    const Bytes bytes = ChannelBytes(pixels, count);
    Bytes best = EncodeFiltered(bytes, width, height, count, kEachRowItsOwn);
    Bytes unfiltered = EncodeFiltered(bytes, width, height, count, kNone);
    if (best.empty() || (!unfiltered.empty() && unfiltered.size() < best.size())) best = std::move(unfiltered);
    return best;
}

}  // namespace platform::png
