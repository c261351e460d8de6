#include "assets/ship.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "assets/lighting.h"
#include "game/assets.h"

namespace assets {

namespace {

constexpr int kCellSide = 32;
constexpr int kCells = game::kShipSheet.cellsAcross;
constexpr Rgb kEdge{0.06f, 0.07f, 0.11f};
constexpr Rgb kHull{0.80f, 0.83f, 0.90f};
constexpr Rgb kWing{0.50f, 0.55f, 0.66f};
constexpr Rgb kStripe{0.90f, 0.18f, 0.14f};
constexpr Rgb kGlass{0.20f, 0.55f, 0.95f};
constexpr Rgb kNozzle{0.25f, 0.25f, 0.28f};
constexpr Rgb kExhaust{1.00f, 0.60f, 0.20f};

// The ship pointing up, in pixels about the cell's centre; it stays within 15 pixels of it,
// so no turn cuts it off at the cell's edge.
constexpr std::array<Vec2, 7> kFuselage{{
    {0.0f, -14.5f}, {3.2f, -5.0f}, {3.8f, 7.0f}, {2.5f, 10.0f},
    {-2.5f, 10.0f}, {-3.8f, 7.0f}, {-3.2f, -5.0f},
}};
constexpr std::array<Vec2, 4> kRightWing{{{2.8f, -2.0f}, {11.5f, 6.5f}, {11.5f, 9.5f}, {3.4f, 8.5f}}};
constexpr std::array<Vec2, 4> kLeftWing{{{-2.8f, -2.0f}, {-11.5f, 6.5f}, {-11.5f, 9.5f}, {-3.4f, 8.5f}}};
constexpr Vec2 kCockpitCentre{0.0f, -4.0f};
constexpr Vec2 kCockpitHalfAxes{1.9f, 3.8f};

// A local normal (pointing-up frame) as seen on screen with the ship turned by `turn`.
Vec3 OnScreen(Vec3 local, float turn) {
    const Vec2 flat = TurnAnticlockwise({local.x, local.y}, turn);
    return Normalise({flat.x, flat.y, local.z});
}

Rgb Lit(Rgb colour, Vec3 normal, float shine) {
    const float light = 0.22f + 0.85f * Diffuse(normal);
    const float highlight = shine * Specular(normal, 12.0f);
    return colour * light + Rgb{highlight, highlight, highlight};
}

// The colour of the ship at local point p, turned by `turn` on screen, or nothing off it.
std::optional<Rgb> ShipAt(Vec2 p, float turn) {
    const Vec2 glass{(p.x - kCockpitCentre.x) / kCockpitHalfAxes.x,
                     (p.y - kCockpitCentre.y) / kCockpitHalfAxes.y};
    const float glassReach = glass.x * glass.x + glass.y * glass.y;
    if (glassReach < 1.0f) {
        const Vec3 dome{glass.x, glass.y, std::sqrt(1.0f - glassReach)};
        return Lit(kGlass, OnScreen(dome, turn), 0.9f);
    }
    if (InsidePolygon(kFuselage, p)) {
        if (p.y > 8.5f && std::abs(p.x) < 1.5f) return kExhaust;
        if (p.y > 7.5f) return Lit(kNozzle, OnScreen({0.0f, 0.0f, 1.0f}, turn), 0.2f);
        const float across = std::clamp(p.x / 3.8f, -1.0f, 1.0f) * 0.8f;
        return Lit(kHull, OnScreen({across, 0.0f, std::sqrt(1.0f - across * across)}, turn), 0.6f);
    }
    const bool right = InsidePolygon(kRightWing, p);
    if (right || InsidePolygon(kLeftWing, p)) {
        const Rgb paint = std::abs(p.x) > 9.2f ? kStripe : kWing;
        return Lit(paint, OnScreen({right ? 0.3f : -0.3f, -0.2f, 0.93f}, turn), 0.3f);
    }
    return std::nullopt;
}

}  // namespace

Picture DrawShipSheet() {
    Picture sheet = BlankPicture(kCellSide * kCells, kCellSide);
    const Vec2 centre{kCellSide / 2.0f, kCellSide / 2.0f};
    for (int cell = 0; cell < kCells; ++cell) {
        const float turn = static_cast<float>(cell) * std::numbers::pi_v<float> / 6.0f;
        const Picture frame = RenderShape(kCellSide, kCellSide, kEdge, [&](Vec2 point) {
            return ShipAt(TurnAnticlockwise(point - centre, -turn), turn);
        });
        Paste(sheet, frame, cell * kCellSide, 0);
    }
    return sheet;
}

}  // namespace assets
