#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/pixel_buffer.h"
#include "platform/sdl/window_framebuffer.h"
#include "platform/window/picture_scaler.h"

namespace platform::sdl {

// The window DC's pixels, kept at the form's size whatever the window's, and shown in the
// window as large as FitPicture lays them out, centred on black. Keeping them here means a
// resize or an expose needs nothing from the host: the picture is shown again, whole.
class ScaledPicture {
public:
    // A black picture of `size` for this window, shown whole at the next Present.
    void Open(SDL_Window* window, Size size);
    // Forgets the window and the picture.
    void Close();

    PixelBuffer Pixels() { return {picture_.data(), size_.width, size_.height, size_.width}; }

    // The window changed size: its surface is taken again and the picture fitted to it.
    void Refit(SDL_Window* window);
    // The window system lost what the window showed: the next Present shows all of it.
    void ShowWholeNext() { wholePending_ = true; }

    // Shows these rectangles of the picture, scaled, with one call to the window system; the
    // whole window instead when it is due.
    void Present(SDL_Window* window, std::span<const Rect> rects);

private:
    Size size_;
    std::vector<std::uint32_t> picture_;
    WindowFramebuffer framebuffer_;
    PixelBuffer window_;  // the framebuffer's pixels
    window::PictureScaler scaler_;
    bool wholePending_ = false;
    std::vector<Rect> scaled_;  // kept between presents, so presenting allocates nothing
};

}  // namespace platform::sdl
