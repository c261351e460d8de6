#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bmp/format.h"

namespace platform::bmp::detail {

// Whether a BI_RLE8 or BI_RLE4 file's codes reach their end before the file does; checked before
// the pixels are allocated, so that a cut-off file costs nothing.
bool RleIsComplete(const Format& format, std::span<const std::uint8_t> bytes);

// Decodes a complete RLE file's pixels into `pixels` (width * height, top row first, all black to
// begin with).
void DecodeRle(const Format& format, std::span<const std::uint8_t> bytes,
               std::vector<std::uint32_t>& pixels);

}  // namespace platform::bmp::detail
