#include "platform/blit/avx512.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

// Compiled for AVX-512 alone, with internal linkage, as blit_avx2.cpp is for AVX2. The vectors stay
// eight pixels wide: sixteen-pixel vectors measured slower on whole frames. What AVX-512 adds is
// the mask registers: eight bits of a one-bit row pick each pixel's colour in one blend, and a
// row's last vector is trimmed by a mask, so no row needs a scalar or an overlapping tail.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512vl"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512vl")
#pragma GCC optimize("no-tree-loop-distribute-patterns")
#endif

#include "platform/blit/ops.h"

namespace platform::blit::avx512 {

namespace {

__m256i Load8(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
void Store8(std::uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// The first n (below 8) of eight pixels.
__mmask8 FirstPixels(std::int32_t n) { return static_cast<__mmask8>((1u << n) - 1u); }

// Eight pixels from the low 8 bits of `bits`: a set bit gives `bk`, a clear one `text`.
__m256i Expand8(std::uint64_t bits, __m256i text, __m256i bk) {
    return _mm256_mask_blend_epi32(static_cast<__mmask8>(bits & 0xFFu), text, bk);
}

template <typename Op>
void ColourRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, std::int32_t w) {
    std::int32_t x = 0;
    for (; x + 16 <= w; x += 16) {  // two vectors a step: half the loop's own work
        const __m256i a = Op::Apply(Load8(d + x), Load8(s + x));
        const __m256i b = Op::Apply(Load8(d + x + 8), Load8(s + x + 8));
        Store8(d + x, a);
        Store8(d + x + 8, b);
    }
    if (x + 8 <= w) {
        Store8(d + x, Op::Apply(Load8(d + x), Load8(s + x)));
        x += 8;
    }
    if (x < w) {
        const __mmask8 live = FirstPixels(w - x);
        const __m256i v = Op::Apply(_mm256_maskz_loadu_epi32(live, d + x),
                                    _mm256_maskz_loadu_epi32(live, s + x));
        _mm256_mask_storeu_epi32(d + x, live, v);
    }
}

template <typename Op>
void MonoEight(std::uint32_t* d, std::uint64_t bits, __m256i text, __m256i bk) {
    Store8(d, Op::Apply(Load8(d), Expand8(bits, text, bk)));
}

template <typename Op>
void MonoRow(std::uint32_t* d, const std::uint64_t* row, std::int64_t words, std::int64_t sx,
             std::int32_t w, __m256i text, __m256i bk) {
    std::int32_t x = 0;
    for (; x + 64 <= w; x += 64, d += 64) {
        const std::uint64_t bits = FetchBits(row, words, sx + x);
        for (int g = 0; g < 8; ++g) MonoEight<Op>(d + 8 * g, bits >> (8 * g), text, bk);
    }
    if (x == w) return;
    std::uint64_t bits = FetchBits(row, words, sx + x);
    std::int32_t left = w - x;
    for (; left >= 8; left -= 8, d += 8, bits >>= 8) MonoEight<Op>(d, bits, text, bk);
    if (left == 0) return;
    const __mmask8 live = FirstPixels(left);
    const __m256i v = Op::Apply(_mm256_maskz_loadu_epi32(live, d), Expand8(bits, text, bk));
    _mm256_mask_storeu_epi32(d, live, v);
}

struct Set {
    template <typename Op>
    static void ColourToColour(ColourRows dst, ColourRows src, const Area& area) {
        ForEachRow(dst, src, area, [w = area.w](std::uint32_t* d, const std::uint32_t* s) {
            ColourRow<Op>(d, s, w);
        });
    }

    template <typename Op>
    static void MonoToColour(ColourRows dst, MonoRows src, const Area& area, std::uint32_t bk,
                             std::uint32_t text) {
        const __m256i textEight = _mm256_set1_epi32(static_cast<int>(text));
        const __m256i bkEight = _mm256_set1_epi32(static_cast<int>(bk));
        ForEachRow(dst, src, area,
                   [words = src.pitch, sx = area.sx, w = area.w, textEight, bkEight](
                       std::uint32_t* d, const std::uint64_t* s) {
                       MonoRow<Op>(d, s, words, sx, w, textEight, bkEight);
                   });
    }
};

constexpr FrameKernels kKernels = KernelTable<Set>();

}  // namespace

const FrameKernels& Kernels() { return kKernels; }

}  // namespace platform::blit::avx512

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace platform::blit::avx512 {

bool Supported() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
}

}  // namespace platform::blit::avx512

#endif
