/*
 * Decides whether a point is inside a polygon by flipping a flag at each edge crossed by a
 * rightward ray.
 */
#include "assets/geometry.h"

#include <cstddef>

namespace assets {

bool InsidePolygon(std::span<const Vec2> corners, Vec2 point) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[j];
        // Horizontal edges fail this first test, so the division never meets a zero height.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace assets
