/*
 * Portable kernels for every format pair and raster operation, gathered at compile time into the
 * table that other sets copy and partly overwrite. Transfers to colour run through the row loops
 * of PlainRows, which ops.h wraps into kernels. Transfers to one-bit rows run through
 * MonoRowWords, which walks the destination's words and asks a callback for the matching source
 * bits, so edge handling is written once. Where SSE2 is targeted, it takes the whole groups of
 * pixels and scalar loops finish the rest.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/blit/byte_masks.h"
#include "platform/blit/kernels.h"
#include "platform/blit/ops.h"
#include "platform/blit/sets.h"
#include "platform/blit/sse2.h"

namespace platform::blit {

namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

std::uint32_t* PixelsAt(ColourRows rows, std::int32_t x, std::int32_t y) {
    return rows.pixels + y * rows.pitch + x;
}

std::uint64_t* WordsAt(MonoRows rows, std::int32_t y) { return rows.words + y * rows.pitch; }

// Byte 5, with bits 0 and 2 set, gives all ones in entries 0 and 2 and zeros in the other six.
constexpr ByteMasks MakeByteMasks() {
    ByteMasks masks{};
    for (std::uint32_t byte = 0; byte < 256; ++byte)
        for (std::uint32_t bit = 0; bit < 8; ++bit)
            masks[byte][bit] = (byte >> bit) & 1u ? ~0u : 0u;
    return masks;
}

// Bits lo to hi - 1 of a word.
std::uint64_t WordMask(std::int32_t lo, std::int32_t hi) {
    // Shifting a 64-bit value by 64 is undefined, so a full word is a case of its own. Lo 4 and hi
    // 8 give span 0xF and mask 0xF0.
    const std::uint64_t span =
        hi - lo == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (hi - lo)) - 1;
    return span << lo;
}

// Runs over the words of a one-bit row that hold bits dx to dx + w - 1. `sourceBits(offset, lo,
// hi)` gives the source's bits for word bits lo to hi - 1, where word bit j takes source pixel
// offset + j counted from the source rectangle's left edge.
template <typename Op, typename SourceBits>
void MonoRowWords(std::uint64_t* __restrict row, std::int32_t dx, std::int32_t w,
                  SourceBits sourceBits) {
    const std::int64_t first = dx >> 6;
    const std::int64_t last = (std::int64_t{dx} + w - 1) >> 6;
    for (std::int64_t k = first; k <= last; ++k) {
        // With dx 60 and w 10, word 0 covers bits 60 to 63 and word 1 bits 0 to 5. The offsets
        // passed are -60 and 4, so bit 60 of word 0 takes source pixel 0.
        const std::int32_t lo = k == first ? dx & 63 : 0;
        const std::int32_t hi = k == last ? static_cast<std::int32_t>((dx + w - 1) & 63) + 1 : 64;
        const std::uint64_t bits = sourceBits(k * 64 - dx, lo, hi);
        if (lo == 0 && hi == 64) {
            row[k] = Op::Apply(row[k], bits);
        } else {
            // The mask keeps the row's pixels beside the rectangle, and drops whatever the
            // callback returned outside lo to hi.
            const std::uint64_t mask = WordMask(lo, hi);
            row[k] = (row[k] & ~mask) | (Op::Apply(row[k], bits) & mask);
        }
    }
}

// Bit j of the result says whether pixels[j] equals `bk`, for j below `count` (at most 64).
std::uint64_t PackRun(const std::uint32_t* __restrict pixels, std::int32_t count,
                      std::uint32_t bk) {
    std::uint64_t bits = 0;
    std::int32_t j = 0;
#if defined(__SSE2__)
    j = sse2::PackFours(pixels, count, bk, bits);
#endif
    // Finishes what the fours left: of 10 pixels, PackFours takes 8 and this loop the last 2. The
    // top byte of a pixel is masked off before comparing, so `bk` must have a zero top byte to
    // match.
    for (; j < count; ++j) bits |= static_cast<std::uint64_t>((pixels[j] & kColourBits) == bk) << j;
    return bits;
}

// Up to eight pixels from their masks (all ones for a set bit): a set bit gives text ^ flip (the
// background colour), a clear one text.
template <typename Op>
void ExpandPart(std::uint32_t* __restrict d, const std::uint32_t* masks, std::int32_t count,
                std::uint32_t text, std::uint32_t flip) {
    for (std::int32_t j = 0; j < count; ++j) d[j] = Op::Apply(d[j], text ^ (masks[j] & flip));
}

template <typename Op>
void ExpandEight(std::uint32_t* __restrict d, const std::uint32_t* masks, std::uint32_t text,
                 std::uint32_t flip) {
#if defined(__SSE2__)
    sse2::ExpandEight<Op>(d, masks, text, flip);
#else
    ExpandPart<Op>(d, masks, 8, text, flip);
#endif
}

template <typename Op>
void ColourToMonoRows(MonoRows dst, ColourRows src, const Area& a, std::uint32_t bk) {
    for (std::int32_t y = 0; y < a.h; ++y) {
        const std::uint32_t* s = PixelsAt(src, a.sx, a.sy + y);
        MonoRowWords<Op>(WordsAt(dst, a.dy + y), a.dx, a.w,
                         [&](std::int64_t offset, std::int32_t lo, std::int32_t hi) {
                             // Adding lo to a negative offset brings the pointer back to the
                             // rectangle's first pixel, so no pixel outside it is read. PackRun
                             // counts from bit 0, hence the shift back up to lo.
                             return PackRun(s + offset + lo, hi - lo, bk) << lo;
                         });
    }
}

template <typename Op>
void MonoToMonoRows(MonoRows dst, MonoRows src, const Area& a) {
    for (std::int32_t y = 0; y < a.h; ++y) {
        const std::uint64_t* s = WordsAt(src, a.sy + y);
        MonoRowWords<Op>(WordsAt(dst, a.dy + y), a.dx, a.w,
                         [&](std::int64_t offset, std::int32_t, std::int32_t) {
                             // Fetches a whole word whatever lo and hi are. The position may lie
                             // before the row or run past its end; FetchBits reads zeros there and
                             // MonoRowWords masks off the surplus.
                             return FetchBits(s, src.pitch, a.sx + offset);
                         });
    }
}

// WHITENESS: the destination's rectangle turns white, whatever the source.
template <typename Source, typename... Colours>
void WhitenColour(ColourRows dst, Source, const Area& a, Colours...) {
    for (std::int32_t y = 0; y < a.h; ++y)
        std::fill_n(PixelsAt(dst, a.dx, a.dy + y), a.w, kColourBits);
}

// White is a copy of all ones, so MonoRowWords trims the edge words as for other transfers.
template <typename Source, typename... Colours>
void WhitenMono(MonoRows dst, Source, const Area& a, Colours...) {
    for (std::int32_t y = 0; y < a.h; ++y) {
        MonoRowWords<CopyOp>(
            WordsAt(dst, a.dy + y), a.dx, a.w,
            [](std::int64_t, std::int32_t, std::int32_t) { return ~std::uint64_t{0}; });
    }
}

struct PlainRows {
    template <typename Op>
    static void ColourRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s,
                          std::int32_t w) {
        if constexpr (Op::kCopies) {
            // A copy needs no read of the destination. The two rows must not overlap, as memcpy
            // and __restrict both require.
            std::memcpy(d, s, std::size_t(w) * sizeof *d);
        } else {
            for (std::int32_t x = 0; x < w; ++x) d[x] = Op::Apply(d[x], s[x]);
        }
    }

    struct MonoColours {
        std::uint32_t text, flip;
    };
    // Flip makes the choice of colour branch-free: text ^ flip is bk, while text ^ 0 stays text.
    static MonoColours Colours(std::uint32_t bk, std::uint32_t text) { return {text, bk ^ text}; }

    // A row of w one-bit pixels from bit sx of `row` on.
    template <typename Op>
    static void MonoRow(std::uint32_t* __restrict d, const std::uint64_t* row, std::int64_t words,
                        std::int64_t sx, std::int32_t w, std::uint32_t text, std::uint32_t flip) {
        for (std::int32_t x = 0; x < w; x += 64) {
            const std::uint64_t bits = FetchBits(row, words, sx + x);
            // For w 70 the first pass expands 64 pixels as eight bytes; the second has count 6,
            // too few for ExpandEight, so ExpandPart writes just those six and nothing past the
            // row's end.
            const std::int32_t count = std::min(64, w - x);
            std::int32_t j = 0;
            for (; j + 8 <= count; j += 8)
                ExpandEight<Op>(d + x + j, kByteMasks[(bits >> j) & 0xFFu].data(), text, flip);
            if (j < count)
                ExpandPart<Op>(d + x + j, kByteMasks[(bits >> j) & 0xFFu].data(), count - j, text,
                               flip);
        }
    }
};

constexpr KernelTable MakePlainKernels() {
    KernelTable table{};
    SetFrameKernels<PlainRows>(table);
    ForEachSourceOp([&]<typename Op>() {
        table.colourToMono[IndexOf<Op>()] = &ColourToMonoRows<Op>;
        table.monoToMono[IndexOf<Op>()] = &MonoToMonoRows<Op>;
    });
    constexpr auto white = static_cast<std::size_t>(Rop::White);
    table.colourToColour[white] = &WhitenColour<ColourRows>;
    // The trailing types fill the Colours pack, so that the signature matches the table's entry;
    // the values themselves go unused.
    table.monoToColour[white] = &WhitenColour<MonoRows, std::uint32_t, std::uint32_t>;
    table.colourToMono[white] = &WhitenMono<ColourRows, std::uint32_t>;
    table.monoToMono[white] = &WhitenMono<MonoRows>;
    return table;
}

constexpr KernelTable kPlainKernels = MakePlainKernels();

}  // namespace

// With constinit the table is filled at compile time, so code running during static initialisation
// can already read it.
constinit const ByteMasks kByteMasks = MakeByteMasks();

const KernelTable& PlainKernels() { return kPlainKernels; }

// Always supported, so a search through the sets ends here at the latest. It overrides nothing
// because the table it is given already holds the plain kernels.
const KernelSet kPlainSet{"Plain", [] { return true; }, [](KernelTable&) {}};

}  // namespace platform::blit
