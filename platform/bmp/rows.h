#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bmp/format.h"

namespace platform::bmp::detail {

// Unpacks an uncompressed file's rows into `pixels` (width * height, top row first). The format
// has been checked to hold every row.
void DecodeRows(const Format& format, std::span<const std::uint8_t> bytes,
                std::vector<std::uint32_t>& pixels);

}  // namespace platform::bmp::detail
