#pragma once

#include <cstdint>

namespace assets {

// Smooth value noise on an integer lattice that repeats every `period` lattice cells,
// so a picture one period wide tiles without a seam.
class ValueNoise {
public:
    ValueNoise(std::uint64_t seed, int period) : seed_(seed), period_(period) {}

    // Octaves of doubling frequency and halving weight, normalised to [0, 1]; it repeats with
    // the same period as the first octave.
    float Fractal(float x, float y, int octaves) const;

private:
    float Lattice(int x, int y, int period, int octave) const;
    // A value in [0, 1] at lattice coordinates (x, y), one octave.
    float At(float x, float y, int period, int octave) const;

    std::uint64_t seed_;
    int period_;
};

}  // namespace assets
