#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/gdi.h"

namespace platform {

struct Rect {
    std::int32_t x, y, w, h;
    bool operator==(const Rect&) const = default;
};

// The part of `rect` inside a width x height area at the origin; empty (w or h 0) when none is.
// Worked out in 64 bits, so that no place or size wraps.
constexpr Rect ClipRect(const Rect& rect, std::int32_t width, std::int32_t height) {
    const auto clip = [](std::int32_t start, std::int32_t length, std::int32_t limit) {
        const std::int64_t from = std::clamp<std::int64_t>(start, 0, limit);
        const std::int64_t to = std::clamp<std::int64_t>(std::int64_t{start} + length, from, limit);
        return std::pair{static_cast<std::int32_t>(from), static_cast<std::int32_t>(to - from)};
    };
    const auto [x, w] = clip(rect.x, rect.w, width);
    const auto [y, h] = clip(rect.y, rect.h, height);
    return {x, y, w, h};
}

// A 32-bit pixel buffer owned by someone else; pixels are stored as 0x00RRGGBB, rows `pitch`
// pixels apart, top row first.
struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pitch = 0;
};

// The first pixel of row `y`.
inline std::uint32_t* Row(const PixelBuffer& buffer, std::int32_t y) {
    return buffer.pixels + static_cast<std::ptrdiff_t>(y) * buffer.pitch;
}

// Sets the part of `rect` that lies on the buffer to `stored`.
inline void Fill(const PixelBuffer& buffer, const Rect& rect, std::uint32_t stored) {
    const Rect part = ClipRect(rect, buffer.width, buffer.height);
    for (std::int32_t y = part.y; y < part.y + part.h; ++y)
        std::fill_n(Row(buffer, y) + part.x, part.w, stored);
}

// A COLORREF in the 0x00RRGGBB storage order, and back.
constexpr std::uint32_t ToStored(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF FromStored(std::uint32_t p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

}  // namespace platform
