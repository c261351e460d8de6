/*
 * Lays the recorded background into a drawing method's back buffer and reduces a finished surface
 * to one number, so that windows drawn by different methods can be compared.
 */
#include "bench/frame_scene.h"

#include <cstring>

namespace frame_bench {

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
        // Rows are found by pitch but only `width` pixels are hashed, so padding cannot change the
        // sum.
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (std::int32_t x = 0; x < width; ++x) {
            hash ^= row[x] & 0x00FFFFFFu;
            hash *= 0x100000001B3ull;
        }
    }
    return hash;
}

}  // namespace frame_bench
