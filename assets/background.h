#pragma once

#include "assets/picture.h"

namespace assets {

// Dark space with a faint haze and a few faint stars; it tiles without a seam.
Picture DrawBackgroundTile();

}  // namespace assets
