#pragma once

#include <immintrin.h>

#include <cstdint>

// Eight 32-bit pixels in a 256-bit vector, for the sets that have one. Include it inside a
// target region (target.h), after <immintrin.h>: like ops.h, everything here is internal.
namespace platform::blit {

namespace {

__m256i Load8(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
void Store8(std::uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

__m256i Broadcast8(std::uint32_t pixel) { return _mm256_set1_epi32(static_cast<int>(pixel)); }

}  // namespace

}  // namespace platform::blit
