#pragma once

#include <cstdint>

namespace platform::blit {

// Internal linkage on purpose: each kernel file gets its own copy, compiled for its own target
// (the AVX2 file includes this inside its target region), so none can stand in for another's.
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

}  // namespace

}  // namespace platform::blit
