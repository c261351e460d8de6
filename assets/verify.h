#pragma once

#include <string>

#include "assets/picture.h"

namespace assets {

// Reads back the file written from `expected` and reports on standard error everything wrong with
// it: not a 24-bit bitmap, another size or other pixels, the key inside the shape or anything but
// the key outside it, and, for a keyed sheet, a shape that reaches the edge of its cell.
bool VerifyFile(const std::string& path, const Picture& expected, bool keyed, int cellsAcross);

}  // namespace assets
