/*
 * Computes repeatable noise without a stored table: each lattice corner's value is hashed from its
 * wrapped coordinates, the octave and the seed. At blends the four corners around a point, and
 * Fractal sums octaves of At.
 */
#include "assets/noise.h"

#include <cmath>

#include "assets/rng.h"

namespace assets {

namespace {

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// The second remainder handles negatives: -1 with period 8 gives 7.
int Wrap(int value, int period) { return ((value % period) + period) % period; }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float ValueNoise::Lattice(int x, int y, int period, int octave) const {
    const auto point = static_cast<std::uint64_t>(Wrap(x, period)) << 32 |
                       static_cast<std::uint32_t>(Wrap(y, period));
    const std::uint64_t hash = Mix64((seed_ + static_cast<std::uint64_t>(octave)) ^ Mix64(point));
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(hash >> 40) / static_cast<float>(1u << 24);
}

float ValueNoise::At(float x, float y, int period, int octave) const {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const float top = Lerp(Lattice(ix, iy, period, octave), Lattice(ix + 1, iy, period, octave), tx);
    const float bottom =
        Lerp(Lattice(ix, iy + 1, period, octave), Lattice(ix + 1, iy + 1, period, octave), tx);
    return Lerp(top, bottom, ty);
}

float ValueNoise::Fractal(float x, float y, int octaves) const {
    float sum = 0.0f;
    float total = 0.0f;
    float weight = 1.0f;
    float scale = 1.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        // The period doubles with the frequency, so each octave still repeats after period_ input
        // units.
        sum += weight * At(x * scale, y * scale, period_ << octave, octave);
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    return sum / total;
}

}  // namespace assets
