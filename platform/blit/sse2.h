#pragma once

// SSE2 forms of the kernels' inner steps. SSE2 is part of every x86-64 processor, so these are
// chosen when the compiler targets it; plain.cpp keeps the plain forms for other targets.
#if defined(__SSE2__)

#include <emmintrin.h>

#include <cstdint>

namespace platform::blit::sse2 {

// Sets bit j of `bits` where pixels[j] equals `bk` in its low 24 bits, four pixels at a time,
// for as many whole fours as `count` holds; returns how many pixels it packed.
inline int PackFours(const std::uint32_t* pixels, int count, std::uint32_t bk,
                     std::uint64_t& bits) {
    const __m128i key = _mm_set1_epi32(static_cast<int>(bk));
    const __m128i colourBits = _mm_set1_epi32(0x00FFFFFF);
    int j = 0;
    for (; j + 4 <= count; j += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + j));
        const __m128i equal = _mm_cmpeq_epi32(_mm_and_si128(four, colourBits), key);
        const auto mask = static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(equal)));
        bits |= std::uint64_t{mask} << j;
    }
    return j;
}

// Eight pixels from their eight masks (all ones for a set bit): a set bit gives text ^ flip, a
// clear one text; each is combined into d by Op, whose operators work on vectors as on integers.
template <typename Op>
inline void ExpandEight(std::uint32_t* d, const std::uint32_t* masks, std::uint32_t text,
                        std::uint32_t flip) {
    const __m128i textFour = _mm_set1_epi32(static_cast<int>(text));
    const __m128i flipFour = _mm_set1_epi32(static_cast<int>(flip));
    for (int half = 0; half < 8; half += 4) {
        const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + half));
        const __m128i source = _mm_xor_si128(textFour, _mm_and_si128(mask, flipFour));
        auto* four = reinterpret_cast<__m128i*>(d + half);
        _mm_storeu_si128(four, Op::Apply(_mm_loadu_si128(four), source));
    }
}

}  // namespace platform::blit::sse2

#endif
