#pragma once

#include "assets/picture.h"

namespace assets {

// Twelve 32 x 32 cells in a row: cell 1 points up and each next cell is turned 30 degrees
// anticlockwise from the one before.
Picture DrawShipSheet();

}  // namespace assets
