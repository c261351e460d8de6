#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

#include "platform/blit/sets.h"
#include "platform/blit/target.h"

// The AVX-512 set, compiled for AVX-512 F and VL up to BLIT_TARGET_END. The vectors stay eight
// pixels wide: sixteen-pixel vectors measured slower on whole frames. What AVX-512 adds is the
// mask registers: eight bits of a one-bit row pick each pixel's colour in one blend, and a row's
// last vector is trimmed by a mask, so no row needs a scalar or an overlapping tail.
BLIT_TARGET_BEGIN("avx512f,avx512vl")

#include "platform/blit/lanes8.h"
#include "platform/blit/ops.h"

namespace platform::blit::avx512 {

namespace {

// The first n (below 8) of eight pixels.
__mmask8 FirstPixels(std::int32_t n) { return static_cast<__mmask8>((1u << n) - 1u); }

// Eight pixels from the low 8 bits of `bits`: a set bit gives `bk`, a clear one `text`.
__m256i Expand8(std::uint64_t bits, __m256i text, __m256i bk) {
    return _mm256_mask_blend_epi32(static_cast<__mmask8>(bits & 0xFFu), text, bk);
}

template <typename Op>
void MonoEight(std::uint32_t* d, std::uint64_t bits, __m256i text, __m256i bk) {
    Store8(d, Op::Apply(Load8(d), Expand8(bits, text, bk)));
}

struct Rows {
    template <typename Op>
    static void ColourRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s,
                          std::int32_t w) {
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

    struct MonoColours {
        __m256i text, bk;
    };
    static MonoColours Colours(std::uint32_t bk, std::uint32_t text) {
        return {Broadcast8(text), Broadcast8(bk)};
    }

    template <typename Op>
    static void MonoRow(std::uint32_t* d, const std::uint64_t* row, std::int64_t words,
                        std::int64_t sx, std::int32_t w, __m256i text, __m256i bk) {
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
};

void Overrides(KernelTable& table) { SetFrameKernels<Rows>(table); }

}  // namespace

}  // namespace platform::blit::avx512

BLIT_TARGET_END()

namespace platform::blit {

const KernelSet kAvx512Set{
    "Avx512",
    [] { return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl"); },
    &avx512::Overrides};

}  // namespace platform::blit

#endif
