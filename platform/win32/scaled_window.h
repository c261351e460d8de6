#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/pixel_buffer.h"
#include "platform/win32/windows_calls.h"
#include "platform/window/picture_scaler.h"

namespace platform::win32 {

// The window DC's pixels at the form's size, and the client area's pixels: the picture as
// FitPicture lays it out, centred on black. The window paints itself from the latter
// whenever the system asks, so an expose needs nothing from the host.
class ScaledWindow {
public:
    // A black picture of `size`; the client area comes with the first Resize.
    void Open(Size size);
    // Forgets both.
    void Close();

    PixelBuffer Picture() { return {picture_.data(), size_.width, size_.height, size_.width}; }
    windows::Pixels Shown() const;

    // The client area is now `width` x `height`: the picture is fitted and scaled into it whole.
    windows::Pixels Resize(std::int32_t width, std::int32_t height);
    // Scales these rectangles of the picture into the client area: the areas that changed.
    std::span<const windows::Area> Scale(std::span<const Rect> rects);

private:
    PixelBuffer Client() {
        return {client_.data(), clientSize_.width, clientSize_.height, clientSize_.width};
    }

    Size size_;
    std::vector<std::uint32_t> picture_;
    Size clientSize_;
    std::vector<std::uint32_t> client_;
    window::PictureScaler scaler_;
    std::vector<windows::Area> changed_;  // kept between presents, so presenting allocates nothing
};

}  // namespace platform::win32
