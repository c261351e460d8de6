#pragma once

#include <algorithm>
#include <cmath>

namespace assets {

// Screen axes: x right, y down, z out of the screen towards the viewer.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vec3 Normalise(Vec3 v) {
    const float length = std::sqrt(Dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

// Every picture is lit from the upper left, in front of the screen.
inline Vec3 LightDirection() { return Normalise({-0.55f, -0.65f, 0.55f}); }

inline float Diffuse(Vec3 normal) { return std::max(0.0f, Dot(normal, LightDirection())); }

// The highlight seen straight on from a surface of the given normal.
inline float Specular(Vec3 normal, float sharpness) {
    const Vec3 light = LightDirection();
    const float reflectedZ = 2.0f * Dot(normal, light) * normal.z - light.z;
    return std::pow(std::max(0.0f, reflectedZ), sharpness);
}

}  // namespace assets
