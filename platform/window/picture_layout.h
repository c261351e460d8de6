#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdi/pixel_buffer.h"
#include "platform/host/backend.h"

namespace platform::window {

// Where the window shows the picture: the rectangle it covers, and the whole scale at which it
// does, every picture pixel a `scale` x `scale` block; 0 when it is shown at a size that is no
// whole multiple of its own.
struct PictureLayout {
    std::int32_t scale = 0;
    Rect shown{0, 0, 0, 0};
    bool operator==(const PictureLayout&) const = default;
};

// The picture at a whole scale where that fills at least 90 % of the window across or down,
// whichever limits it; otherwise at the largest size that fits, keeping its shape. Centred.
PictureLayout FitPicture(Size picture, Size window);

// The largest whole scale, at least 1, at which a window around `picture` fits in 90 % of the
// display's usable area: room is left for the window's frame and the desktop's panels.
std::int32_t AutoScale(Size picture, Size usable);

// What a backend knows of the display it opens its window on.
struct DisplayInfo {
    Size screen;
    Rect usable;               // the part of the screen that windows may take
    double refreshRate = 0.0;  // frames per second
};

// The size of a window around a picture of `client` pixels at `scale` (nothing: the largest
// that fits the display well); nothing when that is wider or taller than a window system is
// asked for.
std::optional<Size> OpeningSize(Size client, std::optional<std::int32_t> scale, const Rect& usable);

// Where a window of `window` pixels goes in the display's `usable` area: centred, but never
// above or left of its corner, so that a window larger than the area still shows its title bar.
struct WindowPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const WindowPlace&) const = default;
};
WindowPlace PlaceWindow(Size window, const Rect& usable);

}  // namespace platform::window
