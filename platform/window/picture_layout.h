#pragma once

#include <cstdint>

#include "platform/gdi/pixel_buffer.h"
#include "platform/host/backend.h"

namespace platform::window {

// Where the window shows the picture: every picture pixel as a `scale` x `scale` block, the
// picture's top left corner at (x, y) in the window (negative when the window is smaller).
struct PictureLayout {
    std::int32_t scale = 1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PictureLayout&) const = default;
};

// The largest whole scale at which `picture` fits in `window`, at least 1, centred.
PictureLayout FitPicture(Size picture, Size window);

// The largest whole scale, at least 1, at which a window around `picture` fits in 90 % of the
// display's usable area: room is left for the window's frame and the desktop's panels.
std::int32_t AutoScale(Size picture, Size usable);

// Where a window of `window` pixels goes in the display's `usable` area: centred, but never
// above or left of its corner, so that a window larger than the area still shows its title bar.
struct WindowPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const WindowPlace&) const = default;
};
WindowPlace PlaceWindow(Size window, const Rect& usable);

}  // namespace platform::window
