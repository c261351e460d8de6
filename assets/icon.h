#pragma once

#include <cstdint>
#include <vector>

#include "assets/picture.h"

namespace assets {

// A picture with alpha: 0xAARRGGBB, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The shape in `picture` (its pixels not of the key colour) on a transparent square of `side`
// pixels: cut to its bounds, scaled by nearest neighbour by the largest whole factor that fits,
// and centred. A shape larger than the square is shrunk instead, keeping every n-th pixel for the
// smallest whole n that fits.
RgbaImage DrawIcon(const Picture& picture, int side);

}  // namespace assets
