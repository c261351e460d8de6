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

enum class Rop { Copy, Paint, And, Invert };

// Destination and source top-left corners and the size of a rectangle, all inside their surfaces.
struct Area {
    std::int32_t dx, dy, sx, sy, w, h;
};

void ColourToColour(Rop rop, ColourRows dst, ColourRows src, const Area& area);
// One bits become `bk`, zero bits `text` (both stored 0x00RRGGBB).
void MonoToColour(Rop rop, ColourRows dst, MonoRows src, const Area& area, std::uint32_t bk,
                  std::uint32_t text);
// A source pixel equal to `bk` (stored 0x00RRGGBB) gives 1, any other 0.
void ColourToMono(Rop rop, MonoRows dst, ColourRows src, const Area& area, std::uint32_t bk);
void MonoToMono(Rop rop, MonoRows dst, MonoRows src, const Area& area);

// WHITENESS: the source fields of `area` are ignored.
void FillWhite(ColourRows dst, const Area& area);
void FillWhite(MonoRows dst, const Area& area);

// The kernels of the transfers that fill a frame, one per raster operation, indexed by Rop.
struct FrameKernels {
    void (*colourToColour[4])(ColourRows dst, ColourRows src, const Area& area);
    void (*monoToColour[4])(ColourRows dst, MonoRows src, const Area& area, std::uint32_t bk,
                            std::uint32_t text);
};

// Plain: portable C++ with SSE2 where the compiler targets it. Avx2 and Avx512 (F and VL):
// for processors that have them.
enum class KernelSet { Plain, Avx2, Avx512 };

// Makes ColourToColour and MonoToColour run `set`; false, changing nothing, when the processor
// lacks it. For tests, which check every set.
bool UseKernels(KernelSet set);

// The widest set the processor has, as chosen at start-up; always true.
bool UseWidestKernels();

}  // namespace platform::blit
