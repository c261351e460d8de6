#pragma once

// What a recorded frame's transfers move, counted from the scene as the game's BitBlt clips them.

#include <cstdint>
#include <vector>

#include "bench/frame_scene.h"

namespace frame_bench {

// Pixels that one frame transfers on average: restores, saves, both steps of each draw and the
// flushes.
double PixelsPerFrame(const Scene& scene);

// Bytes that each frame's transfers read and write, as the kernels touch them: a colour copy of
// n pixels reads and writes 4n each, the image's SRCAND reads the destination too, and the
// mask's SRCPAINT reads the destination and the 64-bit words that hold its bits.
std::vector<std::int64_t> BytesPerFrame(const Scene& scene);

}  // namespace frame_bench
