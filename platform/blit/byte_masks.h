#pragma once

#include <array>
#include <cstdint>

namespace platform::blit {

// For each byte, eight pixel masks: all ones where its bit is set, LSB first. One table that every
// kernel set expanding one-bit rows through it shares (defined in plain.cpp).
using ByteMasks = std::array<std::array<std::uint32_t, 8>, 256>;
extern const ByteMasks kByteMasks;

}  // namespace platform::blit
