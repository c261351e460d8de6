/*
 * Combines source pixels into a destination rectangle, with one row loop for each pairing of
 * colour and one-bit surfaces. The public functions pass their loop to WithOp, which picks the
 * operation once per call, so that no loop has to choose again for each pixel. Nothing is clipped
 * here: the area must lie inside both surfaces, and a source that overlaps its destination must be
 * copied aside first.
 */
#include "platform/blit.h"

#include <cstring>

namespace platform::blit {

namespace {

// The operations share one shape, taking destination then source, and work on whole colours as
// well as on single bits. This one ignores the destination.
struct CopyOp {
    template <typename T>
    static T Apply(T, T s) { return s; }
};
struct PaintOp {
    template <typename T>
    static T Apply(T d, T s) { return d | s; }
};
struct AndOp {
    template <typename T>
    static T Apply(T d, T s) { return d & s; }
};
struct InvertOp {
    template <typename T>
    static T Apply(T d, T s) { return d ^ s; }
};

// Calls `kernel.template operator()<Op>()` with the functor of `rop`.
template <typename Kernel>
void WithOp(Rop rop, Kernel kernel) {
    switch (rop) {
    case Rop::Copy: kernel.template operator()<CopyOp>(); return;
    case Rop::Paint: kernel.template operator()<PaintOp>(); return;
    case Rop::And: kernel.template operator()<AndOp>(); return;
    case Rop::Invert: kernel.template operator()<InvertOp>(); return;
    }
}

// The pitch counts pixels, not bytes, since it is added to a pixel pointer.
std::uint32_t* ColorRow(ColorRows rows, std::int32_t x, std::int32_t y) {
    return rows.pixels + y * rows.pitch + x;
}

std::uint64_t* MonoRow(MonoRows rows, std::int32_t y) { return rows.words + y * rows.pitch; }

// Pixel x is bit x % 64 of word x / 64, counted from the lowest bit.
std::uint64_t GetBit(const std::uint64_t* row, std::int64_t x) {
    return (row[x >> 6] >> (x & 63)) & 1u;
}

// Rewrites the whole word but keeps its other 63 bits, so neighbouring pixels outside the area
// survive.
void PutBit(std::uint64_t* row, std::int64_t x, std::uint64_t bit) {
    const std::uint64_t mask = std::uint64_t{1} << (x & 63);
    row[x >> 6] = (row[x >> 6] & ~mask) | ((bit & 1u) << (x & 63));
}

template <typename Op>
void ColorToColorRows(ColorRows dst, ColorRows src, const Area& a) {
    for (std::int32_t y = 0; y < a.h; ++y) {
        std::uint32_t* d = ColorRow(dst, a.dx, a.dy + y);
        const std::uint32_t* s = ColorRow(src, a.sx, a.sy + y);
        for (std::int32_t x = 0; x < a.w; ++x) d[x] = Op::Apply(d[x], s[x]);
    }
}

template <typename Op>
void MonoToColorRows(ColorRows dst, MonoRows src, const Area& a, std::uint32_t bk,
                     std::uint32_t text) {
    // Chooses a colour without a branch. A set bit makes the mask all ones, and text ^ (bk ^ text)
    // is bk; a clear bit makes it 0 and leaves text.
    const std::uint32_t flip = bk ^ text;
    for (std::int32_t y = 0; y < a.h; ++y) {
        std::uint32_t* d = ColorRow(dst, a.dx, a.dy + y);
        const std::uint64_t* s = MonoRow(src, a.sy + y);
        for (std::int32_t x = 0; x < a.w; ++x) {
            const std::uint32_t mask = 0u - static_cast<std::uint32_t>(GetBit(s, a.sx + x));
            d[x] = Op::Apply(d[x], text ^ (mask & flip));
        }
    }
}

template <typename Op>
void ColorToMonoRows(MonoRows dst, ColorRows src, const Area& a, std::uint32_t bk) {
    for (std::int32_t y = 0; y < a.h; ++y) {
        std::uint64_t* d = MonoRow(dst, a.dy + y);
        const std::uint32_t* s = ColorRow(src, a.sx, a.sy + y);
        for (std::int32_t x = 0; x < a.w; ++x) {
            // Pixels of the background colour become 1 and all others 0. The pixel's top byte is
            // ignored, so bk must have a top byte of 0 to match at all.
            const std::uint64_t bit = (s[x] & 0x00FFFFFFu) == bk ? 1u : 0u;
            // Both operands are 0 or 1, so each operation again gives a single bit.
            PutBit(d, a.dx + x, Op::Apply(GetBit(d, a.dx + x), bit));
        }
    }
}

// Goes bit by bit, so source and destination may start at different places within their words.
template <typename Op>
void MonoToMonoRows(MonoRows dst, MonoRows src, const Area& a) {
    for (std::int32_t y = 0; y < a.h; ++y) {
        std::uint64_t* d = MonoRow(dst, a.dy + y);
        const std::uint64_t* s = MonoRow(src, a.sy + y);
        for (std::int32_t x = 0; x < a.w; ++x)
            PutBit(d, a.dx + x, Op::Apply(GetBit(d, a.dx + x), GetBit(s, a.sx + x)));
    }
}

}  // namespace

void ColorToColor(Rop rop, ColorRows dst, ColorRows src, const Area& area) {
    WithOp(rop, [&]<typename Op>() { ColorToColorRows<Op>(dst, src, area); });
}

void MonoToColor(Rop rop, ColorRows dst, MonoRows src, const Area& area, std::uint32_t bk,
                 std::uint32_t text) {
    WithOp(rop, [&]<typename Op>() { MonoToColorRows<Op>(dst, src, area, bk, text); });
}

void ColorToMono(Rop rop, MonoRows dst, ColorRows src, const Area& area, std::uint32_t bk) {
    WithOp(rop, [&]<typename Op>() { ColorToMonoRows<Op>(dst, src, area, bk); });
}

void MonoToMono(Rop rop, MonoRows dst, MonoRows src, const Area& area) {
    WithOp(rop, [&]<typename Op>() { MonoToMonoRows<Op>(dst, src, area); });
}

// White has all three channels full, so the channel order does not matter.
void FillWhite(ColorRows dst, const Area& a) {
    for (std::int32_t y = 0; y < a.h; ++y) {
        std::uint32_t* d = ColorRow(dst, a.dx, a.dy + y);
        for (std::int32_t x = 0; x < a.w; ++x) d[x] = 0x00FFFFFFu;
    }
}

// A set bit is white; PutBit leaves the bits on either side of the area alone.
void FillWhite(MonoRows dst, const Area& a) {
    for (std::int32_t y = 0; y < a.h; ++y) {
        std::uint64_t* d = MonoRow(dst, a.dy + y);
        for (std::int32_t x = 0; x < a.w; ++x) PutBit(d, a.dx + x, 1u);
    }
}

}  // namespace platform::blit
