#include "bench/frame_roofline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace frame_bench {

namespace {

// A copy of n bytes reads n and writes n.
std::size_t CopyLength(std::int64_t bytesMoved) { return static_cast<std::size_t>(bytesMoved / 2); }

}  // namespace

Roofline::Roofline(std::vector<std::int64_t> bytesPerFrame)
    : bytesPerFrame_(std::move(bytesPerFrame)) {
    const std::int64_t most =
        bytesPerFrame_.empty() ? 0 : *std::max_element(bytesPerFrame_.begin(), bytesPerFrame_.end());
    // A pattern no copy of zeros can match; both buffers written once, so no run faults them in.
    from_.resize(CopyLength(most));
    for (std::size_t i = 0; i < from_.size(); ++i) from_[i] = std::byte(i % 251 + 1);
    to_.assign(from_.size(), std::byte{0});
}

void Roofline::Play() {
    for (const std::int64_t bytes : bytesPerFrame_) {
        std::memcpy(to_.data(), from_.data(), CopyLength(bytes));
        benchmark::ClobberMemory();
    }
}

bool Roofline::Copied() const { return to_ == from_; }

}  // namespace frame_bench
