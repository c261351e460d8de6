#pragma once

#include <cstddef>
#include <string>

namespace files_test {

// Bytes that differ from their neighbours, so that a lost or repeated byte shows.
inline std::string Patterned(std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

}  // namespace files_test
