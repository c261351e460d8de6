#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::bmp::detail {

// The bytes of a regular file, or nothing when the path names no regular file, it cannot be
// read, or it holds more than `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path,
                                                         std::size_t maxBytes);

}  // namespace platform::bmp::detail
