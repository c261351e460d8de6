#pragma once

#include <cstdint>

#include "platform/gdi.h"

namespace platform {

struct Rect {
    std::int32_t x, y, w, h;
    bool operator==(const Rect&) const = default;
};

// A 32-bit pixel buffer owned by someone else; pixels are stored as 0x00RRGGBB, rows `pitch`
// pixels apart, top row first.
struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pitch = 0;
};

// A COLORREF in the 0x00RRGGBB storage order, and back.
constexpr std::uint32_t ToStored(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF FromStored(std::uint32_t p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

}  // namespace platform
