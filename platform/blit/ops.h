#pragma once

#include <cstdint>

#include "platform/blit/kernels.h"

namespace platform::blit {

// Internal linkage on purpose: each kernel file gets its own copy, compiled for its own target
// (the AVX2 and AVX-512 files include this inside their target regions), so none can stand in
// for another's.
namespace {

// The raster operations as functors, on pixels, words and vectors alike.
struct CopyOp {
    static constexpr bool kCopies = true;
    template <typename T>
    static T Apply(T, T s) { return s; }
};
struct PaintOp {
    static constexpr bool kCopies = false;
    template <typename T>
    static T Apply(T d, T s) { return d | s; }
};
struct AndOp {
    static constexpr bool kCopies = false;
    template <typename T>
    static T Apply(T d, T s) { return d & s; }
};
struct InvertOp {
    static constexpr bool kCopies = false;
    template <typename T>
    static T Apply(T d, T s) { return d ^ s; }
};

// The 64 bits of a row of `words` words that start at bit `pos`; bits outside the row read 0.
inline std::uint64_t FetchBits(const std::uint64_t* row, std::int64_t words, std::int64_t pos) {
    const std::int64_t i = pos >> 6;
    const unsigned shift = static_cast<unsigned>(pos & 63);
    std::uint64_t bits = i >= 0 && i < words ? row[i] >> shift : 0;
    if (shift != 0 && i + 1 >= 0 && i + 1 < words) bits |= row[i + 1] << (64 - shift);
    return bits;
}

// Calls row(d, s) for each row of `a`: d points at the row's first destination pixel, s at its
// first source pixel. `a` is a copy: the pixels written could otherwise alias it.
template <typename Row>
void ForEachRow(ColourRows dst, ColourRows src, const Area a, Row row) {
    std::uint32_t* d = dst.pixels + a.dy * dst.pitch + a.dx;
    const std::uint32_t* s = src.pixels + a.sy * src.pitch + a.sx;
    for (std::int32_t y = 0; y < a.h; ++y, d += dst.pitch, s += src.pitch) row(d, s);
}

// The same from a one-bit source: s points at the first word of the source row.
template <typename Row>
void ForEachRow(ColourRows dst, MonoRows src, const Area a, Row row) {
    std::uint32_t* d = dst.pixels + a.dy * dst.pitch + a.dx;
    const std::uint64_t* s = src.words + a.sy * src.pitch;
    for (std::int32_t y = 0; y < a.h; ++y, d += dst.pitch, s += src.pitch) row(d, s);
}

// The table of a kernel set whose kernels are Set::ColourToColour<Op> and Set::MonoToColour<Op>.
template <typename Set>
constexpr FrameKernels KernelTable() {
    return {{&Set::template ColourToColour<CopyOp>, &Set::template ColourToColour<PaintOp>,
             &Set::template ColourToColour<AndOp>, &Set::template ColourToColour<InvertOp>},
            {&Set::template MonoToColour<CopyOp>, &Set::template MonoToColour<PaintOp>,
             &Set::template MonoToColour<AndOp>, &Set::template MonoToColour<InvertOp>}};
}

}  // namespace

}  // namespace platform::blit
