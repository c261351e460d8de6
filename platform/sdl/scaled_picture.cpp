/*
 * Keeps the picture at its own size and copies it, scaled, into the window's framebuffer, either
 * whole when wholePending_ is set or by the rectangles given.
 */
#include "platform/sdl/scaled_picture.h"

namespace platform::sdl {

namespace {

constexpr std::uint32_t kBlack = 0x00000000;

}  // namespace

// The size is set before Refit, which fits the scaler to it.
void ScaledPicture::Open(SDL_Window* window, Size size) {
    size_ = size;
    picture_.assign(static_cast<std::size_t>(size.width) * size.height, kBlack);
    Refit(window);
}

void ScaledPicture::Close() {
    framebuffer_.Release();
    window_ = {};
    picture_.clear();
    picture_.shrink_to_fit();
    size_ = {};
}

void ScaledPicture::Refit(SDL_Window* window) {
    window_ = framebuffer_.Fetch(window);
    scaler_.Fit(size_, {window_.width, window_.height});
    wholePending_ = true;
}

void ScaledPicture::Present(SDL_Window* window, std::span<const Rect> rects) {
    // The rectangles are ignored here, since the whole picture covers them; the black fill clears
    // what surrounds it.
    if (wholePending_) {
        Fill(window_, {0, 0, window_.width, window_.height}, kBlack);
        scaler_.Scale(Pixels(), {0, 0, size_.width, size_.height}, window_);
        const Rect whole{0, 0, window_.width, window_.height};
        framebuffer_.Present(window, {&whole, 1});
        wholePending_ = false;
        return;
    }
    scaled_.clear();
    for (const Rect& rect : rects) {
        const Rect shown = scaler_.Scale(Pixels(), rect, window_);
        // A rectangle that scales to nothing is left out.
        if (shown.w > 0 && shown.h > 0) scaled_.push_back(shown);
    }
    framebuffer_.Present(window, scaled_);
}

}  // namespace platform::sdl
