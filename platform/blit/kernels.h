#pragma once

#include <cstddef>
#include <cstdint>

// The transfer kernels behind BitBlt. Each call covers one rectangle that the caller has already
// clipped against both surfaces; the kernels check nothing.
namespace platform::blit {

// 32-bit pixels, 0x00RRGGBB; rows `pitch` pixels apart.
struct ColourRows {
    std::uint32_t* pixels;
    std::ptrdiff_t pitch;
};

// One bit per pixel, 1 = white; bit x of a row is bit (x % 64) of word x / 64. Rows `pitch`
// words apart.
struct MonoRows {
    std::uint64_t* words;
    std::ptrdiff_t pitch;
};

// White (WHITENESS) ignores the source: its kernels fill the destination's rectangle.
enum class Rop { Copy, Paint, And, Invert, White };
inline constexpr std::size_t kRopCount = 5;

// Destination and source top-left corners and the size of a rectangle, all inside their surfaces.
struct Area {
    std::int32_t dx, dy, sx, sy, w, h;
};

using ColourToColourKernel = void(ColourRows dst, ColourRows src, const Area& area);
// One bits become `bk`, zero bits `text` (both stored 0x00RRGGBB).
using MonoToColourKernel = void(ColourRows dst, MonoRows src, const Area& area, std::uint32_t bk,
                                std::uint32_t text);
// A source pixel equal to `bk` (stored 0x00RRGGBB) gives 1, any other 0.
using ColourToMonoKernel = void(MonoRows dst, ColourRows src, const Area& area, std::uint32_t bk);
using MonoToMonoKernel = void(MonoRows dst, MonoRows src, const Area& area);

template <typename Kernel>
using PerRop = Kernel* [kRopCount];

// A kernel for each format pair (destination, source) and raster operation, indexed by Rop.
struct KernelTable {
    PerRop<ColourToColourKernel> colourToColour;
    PerRop<MonoToColourKernel> monoToColour;
    PerRop<ColourToMonoKernel> colourToMono;
    PerRop<MonoToMonoKernel> monoToMono;
};

// The table of the kernel set in use: the widest the processor has, chosen on the first call,
// unless a test picked another. Kernels() reaches it inline, without a call a transfer.
KernelTable& KernelsInUse();

inline const KernelTable& Kernels() {
    static const KernelTable& inUse = KernelsInUse();
    return inUse;
}

}  // namespace platform::blit
