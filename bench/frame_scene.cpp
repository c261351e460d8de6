#include "bench/frame_scene.h"
#include "platform/gdi/pixel_buffer.h"

#include <cstring>

namespace frame_bench {

namespace {

std::int64_t ClippedArea(const Rect& r, std::int32_t width, std::int32_t height) {
    const Rect part = platform::ClipRect(r, width, height);
    return std::int64_t{part.w} * part.h;
}

}  // namespace

void CopyBackground(const Scene& scene, std::uint32_t* pixels, std::int32_t pitch) {
    for (std::int32_t y = 0; y < kScreenHeight; ++y)
        std::memcpy(pixels + std::ptrdiff_t{y} * pitch,
                    scene.background.data() + std::ptrdiff_t{y} * kScreenWidth,
                    std::size_t{kScreenWidth} * sizeof(std::uint32_t));
}

std::uint64_t Checksum(const std::uint32_t* pixels, std::int32_t width, std::int32_t height,
                       std::int32_t pitch) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (std::int32_t x = 0; x < width; ++x) {
            hash ^= row[x] & 0x00FFFFFFu;
            hash *= 0x100000001B3ull;
        }
    }
    return hash;
}

double PixelsPerFrame(const Scene& scene) {
    if (scene.frames.empty()) return 0.0;
    std::int64_t total = 0;
    for (std::size_t n = 0; n < scene.frames.size(); ++n) {
        const Frame& frame = scene.frames[n];
        for (std::size_t i = 0; i < frame.sprites.size(); ++i) {
            const std::int64_t cell = ClippedArea(CellRect(scene, frame.sprites[i]),
                                                  kScreenWidth, kScreenHeight);
            const std::int64_t restore =
                n == 0 ? 0
                       : ClippedArea(CellRect(scene, scene.frames[n - 1].sprites[i]),
                                     kScreenWidth, kScreenHeight);
            total += restore + cell * 3;  // save, mask, image
        }
        for (const Rect& flush : frame.flushes) total += std::int64_t{flush.w} * flush.h;
    }
    return static_cast<double>(total) / static_cast<double>(scene.frames.size());
}

}  // namespace frame_bench
