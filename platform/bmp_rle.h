#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bmp_format.h"

namespace platform::bmp::detail {

// Decodes a BI_RLE8 or BI_RLE4 file's pixels into `pixels` (width * height, top row first, all
// black to begin with). False when the data end before the image does.
bool DecodeRle(const Format& format, std::span<const std::uint8_t> bytes,
               std::vector<std::uint32_t>& pixels);

}  // namespace platform::bmp::detail
