#include "platform/window/scale_rect.h"

#include <algorithm>
#include <cstring>

namespace platform::window {

namespace {

// `count` pixels, each written `Scale` times: a constant the compiler unrolls and vectorises.
template <std::int32_t Scale>
void ExpandRow(const std::uint32_t* from, std::int32_t count, std::uint32_t* to) {
    for (std::int32_t i = 0; i < count; ++i)
        for (std::int32_t k = 0; k < Scale; ++k) to[i * Scale + k] = from[i];
}

void ExpandRow(std::int32_t scale, const std::uint32_t* from, std::int32_t count,
               std::uint32_t* to) {
    switch (scale) {
    case 1: std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof *to); return;
    case 2: ExpandRow<2>(from, count, to); return;
    case 3: ExpandRow<3>(from, count, to); return;
    case 4: ExpandRow<4>(from, count, to); return;
    default:
        for (std::int32_t i = 0; i < count; ++i) std::fill_n(to + i * scale, scale, from[i]);
    }
}

// The whole of `target` lies in the window: each source row is expanded once, into the first
// of its rows, and copied into the others.
void ScaleWhole(const PixelBuffer& picture, const Rect& source, const PixelBuffer& window,
                const Rect& target, std::int32_t scale) {
    const std::size_t rowBytes = static_cast<std::size_t>(target.w) * sizeof(std::uint32_t);
    for (std::int32_t row = 0; row < source.h; ++row) {
        std::uint32_t* first = Row(window, target.y + row * scale) + target.x;
        ExpandRow(scale, Row(picture, source.y + row) + source.x, source.w, first);
        for (std::int32_t copy = 1; copy < scale; ++copy)
            std::memcpy(first + static_cast<std::ptrdiff_t>(copy) * window.pitch, first, rowBytes);
    }
}

// Only `shown`, part of the scaled rectangle, lies in the window: pixel by pixel, for windows
// smaller than the picture.
void ScaleClipped(const PixelBuffer& picture, const PixelBuffer& window, const Rect& shown,
                  const PictureLayout& layout) {
    for (std::int32_t y = shown.y; y < shown.y + shown.h; ++y) {
        const std::uint32_t* from = Row(picture, (y - layout.y) / layout.scale);
        std::uint32_t* to = Row(window, y);
        for (std::int32_t x = shown.x; x < shown.x + shown.w; ++x)
            to[x] = from[(x - layout.x) / layout.scale];
    }
}

}  // namespace

Rect ScaleRect(const PixelBuffer& picture, const Rect& rect, const PixelBuffer& window,
               const PictureLayout& layout) {
    const Rect source = ClipRect(rect, picture.width, picture.height);
    if (source.w == 0 || source.h == 0 || window.pixels == nullptr) return {};
    const std::int32_t scale = layout.scale;
    const Rect target{layout.x + source.x * scale, layout.y + source.y * scale, source.w * scale,
                      source.h * scale};
    const Rect shown = ClipRect(target, window.width, window.height);
    if (shown.w == 0 || shown.h == 0) return {};
    if (shown == target)
        ScaleWhole(picture, source, window, target, scale);
    else
        ScaleClipped(picture, window, shown, layout);
    return shown;
}

}  // namespace platform::window
