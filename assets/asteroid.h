#pragma once

#include <cstdint>

#include "assets/picture.h"

namespace assets {

// A lumpy, cratered rock filling a square picture of the given side; the seed picks its shape.
Picture DrawAsteroid(int side, int craterCount, std::uint64_t seed);

}  // namespace assets
