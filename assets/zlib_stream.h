#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace assets {

// The data as a zlib stream: one deflate block in the fixed Huffman codes. Its repeats are found
// greedily, looking back only the distances given, each from 1 (those past deflate's 32 KB window
// are skipped): the longest repeat, up to 258 bytes, at the first distance that gives it.
std::vector<std::uint8_t> ZlibStream(const std::vector<std::uint8_t>& data,
                                     std::span<const std::size_t> distances);

}  // namespace assets
