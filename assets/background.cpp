/*
 * Draws a 64 by 64 tile of dark sky whose opposite edges meet. Each sample adds cosine haze, fine
 * noise and Gaussian stars to a base colour, and each of these layers repeats over the tile's
 * width and height. Fixed seeds give the same tile on every run, and the shader returns a colour
 * at every point, so no pixel is left transparent.
 */
#include "assets/background.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "assets/noise.h"
#include "assets/rng.h"

namespace assets {

namespace {

constexpr int kSide = 64;
constexpr Rgb kSpace{0.012f, 0.016f, 0.040f};
constexpr Rgb kHaze{0.026f, 0.013f, 0.048f};
constexpr Rgb kDust{0.020f, 0.020f, 0.030f};

struct Star {
    Vec2 centre;
    float brightness = 0.0f;
    float size = 0.0f;
    Rgb tint;
};

std::vector<Star> PlaceStars() {
    Rng rng(0x5EED0001);
    std::vector<Star> stars;
    for (int i = 0; i < 16; ++i) {
        const float bright = rng.Unit();
        const Rgb tint = Mix(Rgb{0.75f, 0.85f, 1.0f}, Rgb{1.0f, 0.92f, 0.75f}, rng.Unit());
        // Cubing makes bright stars rare: a draw of 0.5 gives a brightness of only 0.34.
        stars.push_back({{rng.Uniform(0.0f, kSide), rng.Uniform(0.0f, kSide)},
                         0.25f + 0.75f * bright * bright * bright, rng.Uniform(0.4f, 0.65f), tint});
    }
    return stars;
}

// A soft cloud in [0, 1] made of waves that each fit the tile a whole number of times.
float Haze(Vec2 point) {
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    struct Wave {
        float across, down, phase, weight;
    };
    static constexpr Wave kWaves[] = {
        {1, 0, 0.4f, 0.30f}, {0, 1, 2.1f, 0.30f}, {1, 1, 4.0f, 0.20f},
        {2, -1, 1.3f, 0.12f}, {1, -2, 5.2f, 0.08f},
    };
    float sum = 0.0f;
    for (const Wave& wave : kWaves) {
        sum += wave.weight * std::cos(kTwoPi * (wave.across * point.x + wave.down * point.y) / kSide + wave.phase);
    }
    // The weights sum to 1, so the waves stay within [-1, 1]; anything below -0.2 becomes clear
    // sky.
    return std::clamp(sum + 0.2f, 0.0f, 1.0f);
}

// Distance on the tile as a torus, so a star near one side also shows on the other.
float WrappedDistance(Vec2 a, Vec2 b) {
    float dx = std::abs(a.x - b.x);
    float dy = std::abs(a.y - b.y);
    // Takes the shorter way round: 2 and 62 are 60 apart directly but 4 across the seam.
    dx = std::min(dx, kSide - dx);
    dy = std::min(dy, kSide - dy);
    return std::hypot(dx, dy);
}

}  // namespace

Picture DrawBackgroundTile() {
    // Points are divided by 8 below, so the tile spans exactly this period of 8 cells.
    const ValueNoise dust(0x5EED0002, kSide / 8);
    const std::vector<Star> stars = PlaceStars();
    return RenderShape(kSide, kSide, kSpace, [&](Vec2 point) -> std::optional<Rgb> {
        Rgb colour = kSpace + kHaze * Haze(point) + kDust * (dust.Fractal(point.x / 8.0f, point.y / 8.0f, 3) - 0.5f);
        for (const Star& star : stars) {
            const float d = WrappedDistance(point, star.centre) / star.size;
            colour = colour + star.tint * (star.brightness * std::exp(-d * d));
        }
        return colour;
    });
}

}  // namespace assets
