#pragma once

#include <cmath>
#include <span>

namespace assets {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline float Length(Vec2 v) { return std::hypot(v.x, v.y); }

// Screen coordinates run right and down, so turning anticlockwise on screen by `radians`
// takes "up" (0, -1) towards "left" (-1, 0).
inline Vec2 TurnAnticlockwise(Vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// Even-odd rule; points on an edge may fall either way.
bool InsidePolygon(std::span<const Vec2> corners, Vec2 point);

}  // namespace assets
