#include "bench/frame_traffic.h"

#include "platform/gdi/pixel_buffer.h"

namespace frame_bench {

namespace {

enum class Kind { Copy, Mask, Image };

// One transfer onto the back buffer or the window, clipped to it. `sx` is the first source
// column that survives the clip, in the sheet for a draw.
struct Transfer {
    Kind kind;
    std::int64_t w, h;
    std::int64_t sx;
};

// `visit(transfer)` for every transfer of frame n that draws anything, in the game's order.
template <class Visit>
void ForEachTransfer(const Scene& scene, std::size_t n, Visit visit) {
    const Frame& frame = scene.frames[n];
    const auto clipped = [&](Kind kind, const Rect& r, std::int64_t sx) {
        const Rect part = platform::ClipRect(r, kScreenWidth, kScreenHeight);
        if (part.w > 0 && part.h > 0) visit(Transfer{kind, part.w, part.h, sx + part.x - r.x});
    };
    for (std::size_t i = 0; i < frame.sprites.size(); ++i) {
        const Placement& placed = frame.sprites[i];
        const Rect cell = CellRect(scene, placed);
        if (n > 0) clipped(Kind::Copy, CellRect(scene, scene.frames[n - 1].sprites[i]), 0);
        clipped(Kind::Copy, cell, 0);
        std::int32_t sx = 0, sy = 0;
        CellOrigin(scene.sheets[static_cast<std::size_t>(placed.sheet)], placed.cell, sx, sy);
        clipped(Kind::Mask, cell, sx);
        clipped(Kind::Image, cell, sx);
    }
    // The flushes were recorded as the window clipped them.
    for (const Rect& flush : frame.flushes) visit(Transfer{Kind::Copy, flush.w, flush.h, 0});
}

std::int64_t Bytes(const Transfer& t) {
    const std::int64_t colour = 4 * t.w * t.h;
    switch (t.kind) {
    case Kind::Copy: return 2 * colour;
    case Kind::Image: return 3 * colour;
    case Kind::Mask: {
        const std::int64_t words = (t.sx + t.w - 1) / 64 - t.sx / 64 + 1;
        return 2 * colour + 8 * words * t.h;
    }
    }
    return 0;
}

}  // namespace

double PixelsPerFrame(const Scene& scene) {
    if (scene.frames.empty()) return 0.0;
    std::int64_t total = 0;
    for (std::size_t n = 0; n < scene.frames.size(); ++n)
        ForEachTransfer(scene, n, [&](const Transfer& t) { total += t.w * t.h; });
    return static_cast<double>(total) / static_cast<double>(scene.frames.size());
}

std::vector<std::int64_t> BytesPerFrame(const Scene& scene) {
    std::vector<std::int64_t> bytes(scene.frames.size(), 0);
    for (std::size_t n = 0; n < scene.frames.size(); ++n)
        ForEachTransfer(scene, n, [&](const Transfer& t) { bytes[n] += Bytes(t); });
    return bytes;
}

}  // namespace frame_bench
