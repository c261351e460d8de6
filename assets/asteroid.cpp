/*
 * Builds a random rock from a seed and renders it as a lit, cratered picture. The constructor
 * settles the outline, its scale and the craters once, and later queries are const, so samples may
 * be taken in any order. A sample inside the outline gets a normal from differences in the height
 * field, turns that into diffuse light and scales the surface colour by it. One generator feeds
 * lobes and then craters, so an extra draw shifts all the values after it.
 */
#include "assets/asteroid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "assets/lighting.h"
#include "assets/noise.h"
#include "assets/rng.h"

namespace assets {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Far wider than any rock, so its noise never visibly repeats.
constexpr int kNoisePeriod = 1024;
constexpr Rgb kEdge{0.09f, 0.075f, 0.065f};
constexpr Rgb kLightRock{0.60f, 0.53f, 0.46f};
constexpr Rgb kDarkRock{0.42f, 0.39f, 0.37f};

struct Crater {
    Vec2 centre;
    float radius = 0.0f;
};

// The rock's outline and relief, in coordinates centred on the picture.
class Rock {
public:
    Rock(float radius, int craterCount, std::uint64_t seed)
        : radius_(radius), relief_(seed, kNoisePeriod), albedo_(seed + 1, kNoisePeriod) {
        Rng rng(seed);
        // Lobe k adds k + 2 waves around the outline, with amplitude at most 0.16 / (k + 1). The
        // eight limits sum to about 0.43, so the unscaled reach stays above 0.5 and is never zero
        // or negative.
        for (std::size_t k = 0; k < lobes_.size(); ++k) {
            const float size = 0.16f / static_cast<float>(k + 1);
            lobes_[k] = {rng.Uniform(0.3f, 1.0f) * size, rng.Uniform(0.0f, kTwoPi)};
        }
        // The farthest point lands at 97% of the radius: for side 96 the radius is 47.5 and the
        // reach 46.1, which keeps the rock off the picture's edge.
        scale_ = 0.97f * radius_ / LargestReach();  // measured while the scale is still 1
        PlaceCraters(craterCount, rng);
    }

    float Reach(float angle) const {
        float reach = 1.0f;
        for (std::size_t k = 0; k < lobes_.size(); ++k) {
            reach += lobes_[k].amplitude * std::cos(static_cast<float>(k + 2) * angle + lobes_[k].phase);
        }
        return reach * scale_;
    }

    bool Contains(Vec2 p) const { return Length(p) < Reach(std::atan2(p.y, p.x)); }

    // Height above the picture plane: a dome over the outline, bumps, and crater bowls with rims.
    float Height(Vec2 p) const {
        // Normal also samples slightly beyond the outline, where the ratio can pass 1; the cap
        // keeps the square root below real and the slope finite.
        const float along = std::min(Length(p) / Reach(std::atan2(p.y, p.x)), 0.995f);
        float height = 0.85f * radius_ * std::sqrt(1.0f - along * along);
        height += (relief_.Fractal(p.x / (0.5f * radius_), p.y / (0.5f * radius_), 4) - 0.5f) * 0.4f * radius_;
        for (const Crater& crater : craters_) {
            const float d = Length(p - crater.centre) / crater.radius;
            // The bowl is deepest at the centre and fades to nothing at d = 1, where the rim's
            // ridge peaks; the ridge also spills a little outside.
            if (d < 1.0f) height -= 0.4f * crater.radius * (1.0f - d * d);
            height += 0.12f * crater.radius * std::exp(-(d - 1.0f) * (d - 1.0f) / 0.06f);
        }
        return height;
    }

    Vec3 Normal(Vec2 p) const {
        constexpr float step = 0.3f;
        const float dx = (Height({p.x + step, p.y}) - Height({p.x - step, p.y})) / (2 * step);
        const float dy = (Height({p.x, p.y + step}) - Height({p.x, p.y - step})) / (2 * step);
        return Normalise({-dx, -dy, 1.0f});
    }

    Rgb Albedo(Vec2 p) const {
        const float mottle = albedo_.Fractal(p.x / (0.3f * radius_), p.y / (0.3f * radius_), 3);
        // Stretches the contrast: mottle of 0.19 or less is fully dark rock, 0.81 or more fully
        // light.
        Rgb colour = Mix(kDarkRock, kLightRock, std::clamp(mottle * 1.6f - 0.3f, 0.0f, 1.0f));
        for (const Crater& crater : craters_) {
            const float d = Length(p - crater.centre) / crater.radius;
            if (d < 1.0f) colour = colour * (1.0f - 0.15f * (1.0f - d * d));
        }
        return colour;
    }

private:
    struct Lobe {
        float amplitude = 0.0f;
        float phase = 0.0f;
    };

    // Craters at random places that do not overlap; a crater that finds no room is left out.
    void PlaceCraters(int count, Rng& rng) {
        // The limit on tries ends the loop even when the requested craters cannot all fit.
        for (int tries = 0; tries < 50 && static_cast<int>(craters_.size()) < count; ++tries) {
            const float angle = rng.Uniform(0.0f, kTwoPi);
            const float distance = rng.Uniform(0.0f, 0.6f) * radius_;
            const Crater crater{{std::cos(angle) * distance, std::sin(angle) * distance},
                                std::max(1.6f, rng.Uniform(0.13f, 0.28f) * radius_)};
            if (std::none_of(craters_.begin(), craters_.end(), [&](const Crater& other) {
                    return Length(other.centre - crater.centre) < 1.1f * (other.radius + crater.radius);
                })) {
                craters_.push_back(crater);
            }
        }
    }

    float LargestReach() const {
        float largest = 0.0f;
        // The fastest lobe has nine waves a turn, so half-degree steps give each wave 80 samples.
        for (int step = 0; step < 720; ++step) largest = std::max(largest, Reach(kTwoPi * step / 720.0f));
        return largest;
    }

    float radius_;
    float scale_ = 1.0f;
    std::array<Lobe, 8> lobes_{};
    std::vector<Crater> craters_;
    ValueNoise relief_;
    ValueNoise albedo_;
};

}  // namespace

Picture DrawAsteroid(int side, int craterCount, std::uint64_t seed) {
    const float half = side / 2.0f;
    const Rock rock(half - 0.5f, craterCount, seed);
    return RenderShape(side, side, kEdge, [&](Vec2 point) -> std::optional<Rgb> {
        const Vec2 p{point.x - half, point.y - half};
        if (!rock.Contains(p)) return std::nullopt;
        // The constant term keeps faces turned from the light visible. The sum can reach 1.14;
        // ToPixel clamps any excess.
        const float light = 0.24f + 0.9f * Diffuse(rock.Normal(p));
        return rock.Albedo(p) * light;
    });
}

}  // namespace assets
