/*
 * Turns a keyed picture into a square icon with alpha. It finds the rectangle the shape occupies,
 * picks one whole-number scale for both axes and copies sampled pixels into the middle of a
 * transparent square. The key colour alone decides what is shape here; the picture's inside flags
 * are not read.
 */
#include "assets/icon.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace assets {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

std::uint32_t PixelAt(const Picture& picture, int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                          static_cast<std::size_t>(x)];
}

// The smallest rectangle holding every pixel that is not the key; empty when there is none.
Bounds ShapeBounds(const Picture& picture) {
    // The bounds start inside out, so the first shape pixel sets all four; right stays -1 only
    // when there is none.
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (PixelAt(picture, x, y) == kKey) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

RgbaImage DrawIcon(const Picture& picture, int side) {
    const auto area = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    RgbaImage icon{side, side, std::vector<std::uint32_t>(area, 0)};
    const Bounds shape = ShapeBounds(picture);
    const int extent = std::max(shape.width, shape.height);
    if (extent == 0) return icon;
    // At most one factor exceeds 1. An extent of 30 on a side of 64 gives grow 2 and shrink 1; on
    // a side of 16, grow 1 and shrink 45 / 16 = 2.
    const int grow = std::max(1, side / extent);
    const int shrink = (extent + side - 1) / side;
    // Rounding up keeps the last partial step: a width of 5 at shrink 2 gives 3 columns, read at
    // offsets 0, 2 and 4, all within the bounds.
    const int width = (shape.width + shrink - 1) / shrink * grow;
    const int height = (shape.height + shrink - 1) / shrink * grow;
    const int left = (side - width) / 2;
    const int top = (side - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel =
                PixelAt(picture, shape.left + x / grow * shrink, shape.top + y / grow * shrink);
            if (pixel != kKey)
                icon.pixels[static_cast<std::size_t>(top + y) * side + static_cast<std::size_t>(left + x)] =
                    kOpaque | pixel;
        }
    }
    return icon;
}

}  // namespace assets
