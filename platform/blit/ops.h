#pragma once

#include <cstdint>

#include "platform/blit/kernels.h"

namespace platform::blit {

// Internal linkage on purpose: each kernel file gets its own copy, compiled for its own target
// (the wider sets include this inside their target regions), so none can stand in for another's.
namespace {

// The raster operations that take a source as functors, on pixels, words and vectors alike.
struct CopyOp {
    static constexpr Rop kRop = Rop::Copy;
    static constexpr bool kCopies = true;
    template <typename T>
    static T Apply(T, T s) { return s; }
};
struct PaintOp {
    static constexpr Rop kRop = Rop::Paint;
    static constexpr bool kCopies = false;
    template <typename T>
    static T Apply(T d, T s) { return d | s; }
};
struct AndOp {
    static constexpr Rop kRop = Rop::And;
    static constexpr bool kCopies = false;
    template <typename T>
    static T Apply(T d, T s) { return d & s; }
};
struct InvertOp {
    static constexpr Rop kRop = Rop::Invert;
    static constexpr bool kCopies = false;
    template <typename T>
    static T Apply(T d, T s) { return d ^ s; }
};

// Calls `each.template operator()<Op>()` with each of the functors above.
template <typename Each>
constexpr void ForEachSourceOp(Each each) {
    each.template operator()<CopyOp>();
    each.template operator()<PaintOp>();
    each.template operator()<AndOp>();
    each.template operator()<InvertOp>();
}

template <typename Op>
constexpr std::size_t IndexOf() {
    return static_cast<std::size_t>(Op::kRop);
}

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

// The kernels of the transfers that fill a frame, from a kernel set's row loops. `Rows` has
// ColourRow<Op>(d, s, w); MonoRow<Op>(d, row, words, sx, w, a, b) for w pixels from bit sx of
// `row`; and Colours(bk, text), a struct of the two values a and b, made once a transfer.
template <typename Rows>
struct RowKernels {
    template <typename Op>
    static void ColourToColour(ColourRows dst, ColourRows src, const Area& area) {
        ForEachRow(dst, src, area, [w = area.w](std::uint32_t* d, const std::uint32_t* s) {
            Rows::template ColourRow<Op>(d, s, w);
        });
    }

    template <typename Op>
    static void MonoToColour(ColourRows dst, MonoRows src, const Area& area, std::uint32_t bk,
                             std::uint32_t text) {
        const auto [first, second] = Rows::Colours(bk, text);
        ForEachRow(dst, src, area,
                   [words = src.pitch, sx = area.sx, w = area.w, a = first, b = second](
                       std::uint32_t* d, const std::uint64_t* s) {
                       Rows::template MonoRow<Op>(d, s, words, sx, w, a, b);
                   });
    }
};

// Writes the kernels of RowKernels<Rows> into the colour-destination entries of `table`.
template <typename Rows>
constexpr void SetFrameKernels(KernelTable& table) {
    ForEachSourceOp([&]<typename Op>() {
        table.colourToColour[IndexOf<Op>()] = &RowKernels<Rows>::template ColourToColour<Op>;
        table.monoToColour[IndexOf<Op>()] = &RowKernels<Rows>::template MonoToColour<Op>;
    });
}

}  // namespace

}  // namespace platform::blit
