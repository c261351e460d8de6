#pragma once

#include "platform/gdi/pixel_buffer.h"
#include "platform/window/picture_layout.h"

namespace platform::window {

// Copies `rect` of `picture` into `window` as `layout` places it, every pixel a block of
// layout.scale x layout.scale (nearest neighbour). `rect` is clipped to the picture, and what
// falls outside the window is left out. Returns the window's rectangle that was written (w or
// h 0 when none).
Rect ScaleRect(const PixelBuffer& picture, const Rect& rect, const PixelBuffer& window,
               const PictureLayout& layout);

}  // namespace platform::window
