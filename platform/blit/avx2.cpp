#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

#include "platform/blit/sets.h"
#include "platform/blit/target.h"

// The AVX2 set: every function up to BLIT_TARGET_END is compiled for AVX2.
BLIT_TARGET_BEGIN("avx2")

#include "platform/blit/lanes8.h"
#include "platform/blit/ops.h"

namespace platform::blit::avx2 {

namespace {

__m128i Load4(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
void Store4(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Eight pixels from bits 8 * group .. 8 * group + 7 of `word`, a 32-bit word broadcast to every
// lane: a set bit gives text ^ flip (the background colour), a clear one text.
template <int group>
__m256i ExpandGroup(__m256i word, __m256i text, __m256i flip) {
    const __m256i select =
        _mm256_slli_epi32(_mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128), 8 * group);
    const __m256i set = _mm256_cmpeq_epi32(_mm256_and_si256(word, select), select);
    return _mm256_xor_si256(text, _mm256_and_si256(set, flip));
}

// The first `groups` (at most 8) groups of eight pixels from 64 bits, first pixel in bit 0.
// The groups are independent, so they run last to first from one jump into the list.
template <typename Op>
void MonoGroups(std::uint32_t* d, std::uint64_t bits, std::int32_t groups, __m256i text,
                __m256i flip) {
    const __m256i low = Broadcast8(static_cast<std::uint32_t>(bits));
    const __m256i high = Broadcast8(static_cast<std::uint32_t>(bits >> 32));
    const auto group = [&]<int g>(__m256i word) {
        Store8(d + 8 * g, Op::Apply(Load8(d + 8 * g), ExpandGroup<g % 4>(word, text, flip)));
    };
    switch (groups) {
    case 8: group.template operator()<7>(high); [[fallthrough]];
    case 7: group.template operator()<6>(high); [[fallthrough]];
    case 6: group.template operator()<5>(high); [[fallthrough]];
    case 5: group.template operator()<4>(high); [[fallthrough]];
    case 4: group.template operator()<3>(low); [[fallthrough]];
    case 3: group.template operator()<2>(low); [[fallthrough]];
    case 2: group.template operator()<1>(low); [[fallthrough]];
    case 1: group.template operator()<0>(low); [[fallthrough]];
    default: break;
    }
}

struct Rows {
    // One row of w pixels. The last eight (or four) are computed before the loop and stored after
    // it, so that the loop's last step may overlap them: both write the same values.
    template <typename Op>
    static void ColourRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s,
                          std::int32_t w) {
        if (w >= 8) {
            const __m256i tail = Op::Apply(Load8(d + w - 8), Load8(s + w - 8));
            std::int32_t x = 0;
            for (; x + 16 < w; x += 16) {  // two vectors a step: half the loop's own work
                const __m256i a = Op::Apply(Load8(d + x), Load8(s + x));
                const __m256i b = Op::Apply(Load8(d + x + 8), Load8(s + x + 8));
                Store8(d + x, a);
                Store8(d + x + 8, b);
            }
            if (x + 8 < w) Store8(d + x, Op::Apply(Load8(d + x), Load8(s + x)));
            Store8(d + w - 8, tail);
        } else if (w >= 4) {
            const __m128i tail = Op::Apply(Load4(d + w - 4), Load4(s + w - 4));
            Store4(d, Op::Apply(Load4(d), Load4(s)));
            Store4(d + w - 4, tail);
        } else {
            for (std::int32_t x = 0; x < w; ++x) d[x] = Op::Apply(d[x], s[x]);
        }
    }

    struct MonoColours {
        __m256i text, flip;
    };
    static MonoColours Colours(std::uint32_t bk, std::uint32_t text) {
        return {Broadcast8(text), Broadcast8(bk ^ text)};
    }

    template <typename Op>
    static void MonoRow(std::uint32_t* d, const std::uint64_t* row, std::int64_t words,
                        std::int64_t sx, std::int32_t w, __m256i text, __m256i flip) {
        const std::uint64_t first = FetchBits(row, words, sx);
        if (w < 8) {
            const std::uint32_t textOne = static_cast<std::uint32_t>(_mm256_cvtsi256_si32(text));
            const std::uint32_t flipOne = static_cast<std::uint32_t>(_mm256_cvtsi256_si32(flip));
            for (std::int32_t x = 0; x < w; ++x) {
                const std::uint32_t set = 0u - static_cast<std::uint32_t>((first >> x) & 1u);
                d[x] = Op::Apply(d[x], textOne ^ (set & flipOne));
            }
            return;
        }
        // The last eight pixels are computed first and stored last, as in ColourRow.
        std::uint32_t* const last = d + w - 8;
        const std::uint64_t tailBits =
            w <= 64 ? first >> (w - 8) : FetchBits(row, words, sx + w - 8);
        const __m256i tail =
            Op::Apply(Load8(last), ExpandGroup<0>(Broadcast8(static_cast<std::uint32_t>(tailBits)), text, flip));
        std::int32_t groups = (w - 1) / 8;  // the groups of eight that start before the last eight
        std::uint64_t bits = first;
        for (; groups > 8; groups -= 8, d += 64, sx += 64) {
            MonoGroups<Op>(d, bits, 8, text, flip);
            bits = FetchBits(row, words, sx + 64);
        }
        MonoGroups<Op>(d, bits, groups, text, flip);
        Store8(last, tail);
    }
};

void Overrides(KernelTable& table) { SetFrameKernels<Rows>(table); }

}  // namespace

}  // namespace platform::blit::avx2

BLIT_TARGET_END()

namespace platform::blit {

const KernelSet kAvx2Set{"Avx2", [] { return __builtin_cpu_supports("avx2") != 0; },
                         &avx2::Overrides};

}  // namespace platform::blit

#endif
