#include "platform/blit_avx2.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

// Everything below is compiled for AVX2 and has internal linkage, so no AVX2 code can stand in
// for a shared inline function of the rest of the program. The row loops must stay loops: a
// library call per short row costs more than the row.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#pragma GCC optimize("no-tree-loop-distribute-patterns")
#endif

#include "platform/blit_bits.h"

namespace platform::blit::avx2 {

namespace {

// The operators work on vectors as on integers.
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

__m256i Load8(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
void Store8(std::uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
__m128i Load4(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
void Store4(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// One row of w pixels. The last eight (or four) are computed before the loop and stored after
// it, so that the loop's last step may overlap them: both write the same values.
template <typename Op>
void ColorRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, std::int32_t w) {
    if (w >= 8) {
        const __m256i tail = Op::Apply(Load8(d + w - 8), Load8(s + w - 8));
        for (std::int32_t x = 0; x + 8 < w; x += 8)
            Store8(d + x, Op::Apply(Load8(d + x), Load8(s + x)));
        Store8(d + w - 8, tail);
    } else if (w >= 4) {
        const __m128i tail = Op::Apply(Load4(d + w - 4), Load4(s + w - 4));
        Store4(d, Op::Apply(Load4(d), Load4(s)));
        Store4(d + w - 4, tail);
    } else {
        for (std::int32_t x = 0; x < w; ++x) d[x] = Op::Apply(d[x], s[x]);
    }
}

template <typename Op>
void ColorToColorRows(ColorRows dst, ColorRows src, const Area& area) {
    const Area a = area;  // the pixels written could otherwise alias it
    std::uint32_t* d = dst.pixels + a.dy * dst.pitch + a.dx;
    const std::uint32_t* s = src.pixels + a.sy * src.pitch + a.sx;
    for (std::int32_t y = 0; y < a.h; ++y, d += dst.pitch, s += src.pitch) ColorRow<Op>(d, s, a.w);
}

// Eight pixels from the low eight bits of `bits`, first pixel in bit 0: a set bit gives
// text ^ flip (the background colour), a clear one text.
__m256i Expand8(std::uint64_t bits, __m256i text, __m256i flip) {
    const __m256i select = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    const __m256i byte = _mm256_set1_epi32(static_cast<int>(bits & 0xFFu));
    const __m256i set = _mm256_cmpeq_epi32(_mm256_and_si256(byte, select), select);
    return _mm256_xor_si256(text, _mm256_and_si256(set, flip));
}

template <typename Op>
void MonoRow(std::uint32_t* d, const std::uint64_t* row, std::int64_t words, std::int64_t sx,
             std::int32_t w, std::uint32_t text, std::uint32_t flip) {
    const std::uint64_t first = FetchBits(row, words, sx);
    if (w < 8) {
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint32_t set = 0u - static_cast<std::uint32_t>((first >> x) & 1u);
            d[x] = Op::Apply(d[x], text ^ (set & flip));
        }
        return;
    }
    const __m256i textEight = _mm256_set1_epi32(static_cast<int>(text));
    const __m256i flipEight = _mm256_set1_epi32(static_cast<int>(flip));
    const std::uint64_t tailBits = w <= 64 ? first >> (w - 8) : FetchBits(row, words, sx + w - 8);
    const __m256i tail = Op::Apply(Load8(d + w - 8), Expand8(tailBits, textEight, flipEight));
    for (std::int32_t x = 0; x + 8 < w; x += 64) {
        const std::uint64_t bits = x == 0 ? first : FetchBits(row, words, sx + x);
        for (std::int32_t j = 0; j < 64 && x + j + 8 < w; j += 8)
            Store8(d + x + j,
                   Op::Apply(Load8(d + x + j), Expand8(bits >> j, textEight, flipEight)));
    }
    Store8(d + w - 8, tail);
}

template <typename Op>
void MonoToColorRows(ColorRows dst, MonoRows src, const Area& area, std::uint32_t bk,
                     std::uint32_t text) {
    const Area a = area;  // the pixels written could otherwise alias it
    std::uint32_t* d = dst.pixels + a.dy * dst.pitch + a.dx;
    const std::uint64_t* s = src.words + a.sy * src.pitch;
    for (std::int32_t y = 0; y < a.h; ++y, d += dst.pitch, s += src.pitch)
        MonoRow<Op>(d, s, src.pitch, a.sx, a.w, text, bk ^ text);
}

constexpr FrameKernels kKernels{
    {&ColorToColorRows<CopyOp>, &ColorToColorRows<PaintOp>, &ColorToColorRows<AndOp>,
     &ColorToColorRows<InvertOp>},
    {&MonoToColorRows<CopyOp>, &MonoToColorRows<PaintOp>, &MonoToColorRows<AndOp>,
     &MonoToColorRows<InvertOp>},
};

}  // namespace

const FrameKernels& Kernels() { return kKernels; }

}  // namespace platform::blit::avx2

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace platform::blit::avx2 {

bool Supported() { return __builtin_cpu_supports("avx2"); }

}  // namespace platform::blit::avx2

#endif
