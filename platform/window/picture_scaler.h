#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/pixel_buffer.h"
#include "platform/window/picture_layout.h"

namespace platform::window {

// Shows rectangles of a picture in a window as FitPicture lays it out, by nearest neighbour:
// each window pixel takes the picture pixel under its centre. Fitted once per window size, so
// that scaling allocates nothing.
class PictureScaler {
public:
    // Lays a picture of `picture` pixels out in a window of `window` pixels.
    void Fit(Size picture, Size window);
    const PictureLayout& Layout() const { return layout_; }

    // Copies `rect` of `picture` into `window`, both of the sizes fitted to: into every window
    // pixel that takes a pixel of `rect`, and no other. `rect` is clipped to the picture.
    // Returns the window's rectangle that was written (w or h 0 when none, or when the buffers
    // are not of the fitted sizes).
    Rect Scale(const PixelBuffer& picture, const Rect& rect, const PixelBuffer& window) const;

private:
    // One direction of the mapping, in shown pixels from the layout's corner.
    struct Axis {
        // The picture pixel each shown pixel takes.
        std::vector<std::int32_t> source;
        // For each picture pixel, the first shown pixel that takes it or a later one; then the
        // shown length. Picture pixels [a, b) are shown as [first[a], first[b]).
        std::vector<std::int32_t> first;
        void Fit(std::int32_t picture, std::int32_t shown);
    };

    Rect ScaleMapped(const PixelBuffer& picture, const Rect& source,
                     const PixelBuffer& window) const;

    Size picture_;
    Size window_;
    PictureLayout layout_;
    Axis columns_;
    Axis rows_;
};

}  // namespace platform::window
