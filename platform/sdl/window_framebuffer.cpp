/*
 * Hands out a window's pixels as one 32-bit array and puts changed rectangles on screen. Fetch
 * points pixels_ either at the surface's own memory or at buffer_, which a second SDL surface
 * wraps. Present blits through that wrapper when there is one, then has SDL update the same
 * places. Fetch must come before Present, since a null surface_ turns Present into a no-op.
 */
#include "platform/sdl/window_framebuffer.h"

#include <algorithm>

#include "platform/gdi/pixel_buffer.h"

namespace platform::sdl {

namespace {

constexpr std::int32_t kBytesPerPixel = 4;

SDL_Rect ToSdlRect(const Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

}  // namespace

bool HoldsHostPixels(const SDL_Surface& surface) {
    const Uint32 format = surface.format->format;
    const bool hostOrder = format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;
    // PixelBuffer counts its pitch in pixels, so the byte pitch must divide evenly: 2560 bytes
    // become 640 pixels, while 2562 are refused.
    return hostOrder && !SDL_MUSTLOCK(&surface) && surface.pitch % kBytesPerPixel == 0;
}

void ConvertRects(SDL_Surface& from, SDL_Surface& to, std::span<const Rect> rects) {
    for (const Rect& rect : rects) {
        const Rect part = ClipRect(rect, std::min(from.w, to.w), std::min(from.h, to.h));
        if (part.w == 0 || part.h == 0) continue;
        SDL_Rect source = ToSdlRect(part);
        // SDL_BlitSurface writes the clipped rectangle back into its target argument, so source
        // and target are separate copies.
        SDL_Rect target = source;
        SDL_BlitSurface(&from, &source, &to, &target);
    }
}

PixelBuffer WindowFramebuffer::Fetch(SDL_Window* window) {
    Release();
    surface_ = SDL_GetWindowSurface(window);
    if (surface_ == nullptr) return pixels_;
    if (HoldsHostPixels(*surface_)) {
        pixels_ = {static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                   surface_->pitch / kBytesPerPixel};
    } else {
        TakeBuffer();
    }
    return pixels_;
}

void WindowFramebuffer::TakeBuffer() {
    const int width = surface_->w;
    const int height = surface_->h;
    // Widened before the multiplication, so a large window does not overflow int.
    buffer_.assign(static_cast<std::size_t>(width) * height, 0);
    // The wrapper borrows buffer_'s memory without owning it, so buffer_ must not reallocate while
    // the wrapper lives.
    bufferSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(buffer_.data(), width, height, 32,
                                                        width * kBytesPerPixel,
                                                        SDL_PIXELFORMAT_XRGB8888);
    // Release also forgets surface_, so after a failure Fetch returns an empty buffer and Present
    // does nothing.
    if (bufferSurface_ == nullptr)
        Release();
    else
        pixels_ = {buffer_.data(), width, height, width};
}

void WindowFramebuffer::Present(SDL_Window* window, std::span<const Rect> rects) {
    if (surface_ == nullptr || rects.empty()) return;
    if (bufferSurface_ != nullptr) ConvertRects(*bufferSurface_, *surface_, rects);
    updateRects_.clear();
    for (const Rect& rect : rects) {
        const Rect part = ClipRect(rect, pixels_.width, pixels_.height);
        if (part.w > 0 && part.h > 0) updateRects_.push_back(ToSdlRect(part));
    }
    if (updateRects_.empty()) return;
    SDL_UpdateWindowSurfaceRects(window, updateRects_.data(), static_cast<int>(updateRects_.size()));
}

void WindowFramebuffer::Release() {
    // Freed before the buffer it points into; SDL accepts null here.
    SDL_FreeSurface(bufferSurface_);
    bufferSurface_ = nullptr;
    surface_ = nullptr;
    buffer_.clear();
    buffer_.shrink_to_fit();
    pixels_ = {};
}

}  // namespace platform::sdl
