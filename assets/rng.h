#pragma once

#include <cstdint>

namespace assets {

// Splitmix64 finaliser: a well-mixed 64-bit value from any 64-bit input.
inline std::uint64_t Mix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A fixed-seed generator, so that every run draws the same pictures.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // A value in [0, 1).
    float Unit() {
        state_ += 0x9E3779B97F4A7C15ull;
        return static_cast<float>(Mix64(state_) >> 40) / static_cast<float>(1u << 24);
    }
    float Uniform(float low, float high) { return low + (high - low) * Unit(); }

private:
    std::uint64_t state_;
};

}  // namespace assets
