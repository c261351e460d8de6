/*
 * Gives the host a 32-bit view of a window's surface and shows chosen rectangles of it. Fetch uses
 * the surface's memory directly when its layout fits, and otherwise fills buffer_ with zeros and
 * hands that out. Present converts the rectangles from buffer_ under a surface lock, then passes
 * them to SDL in one update. A non-empty buffer_ is what tells Present that conversion is needed.
 */
#include "platform/sdl/window_surface.h"

#include <algorithm>

namespace platform::sdl {

namespace {

constexpr std::int32_t kBytesPerPixel = 4;

SDL_Rect ToSdlRect(const Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

}  // namespace

bool HoldsHostPixels(const SDL_Surface& surface) {
    const Uint32 format = surface.format->format;
    const bool hostOrder = format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;
    return hostOrder && !SDL_MUSTLOCK(&surface) && surface.pitch % kBytesPerPixel == 0;
}

// Cuts each axis on its own. With a limit of 100, start -10 and length 30 give 0 and 20; start 90
// and length 30 give 90 and 10; start 120 gives 100 and 0.
Rect ClipRect(const Rect& rect, std::int32_t width, std::int32_t height) {
    const auto clip = [](std::int32_t start, std::int32_t length, std::int32_t limit) {
        const std::int64_t from = std::clamp<std::int64_t>(start, 0, limit);
        // The sum is taken in 64 bits so it cannot overflow, and the lower bound `from` turns a
        // negative length into 0.
        const std::int64_t to = std::clamp<std::int64_t>(std::int64_t{start} + length, from, limit);
        return std::pair{static_cast<std::int32_t>(from), static_cast<std::int32_t>(to - from)};
    };
    const auto [x, w] = clip(rect.x, rect.w, width);
    const auto [y, h] = clip(rect.y, rect.h, height);
    return {x, y, w, h};
}

void ConvertRects(const PixelBuffer& from, SDL_Surface& to, std::span<const Rect> rects) {
    const std::int32_t width = std::min(from.width, to.w);
    const std::int32_t height = std::min(from.height, to.h);
    const int bytesPerPixel = to.format->BytesPerPixel;
    for (const Rect& rect : rects) {
        const Rect part = ClipRect(rect, width, height);
        if (part.w == 0 || part.h == 0) continue;
        // The source pitch counts pixels and the target pitch counts bytes. For a part at x 10, y
        // 2, a source pitch of 640 gives word 1290, and a 16-bit target with pitch 1280 gives byte
        // 2580.
        const std::uint32_t* source =
            from.pixels + static_cast<std::ptrdiff_t>(part.y) * from.pitch + part.x;
        auto* target = static_cast<std::uint8_t*>(to.pixels) +
                       static_cast<std::ptrdiff_t>(part.y) * to.pitch + part.x * bytesPerPixel;
        SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_XRGB8888, source,
                          from.pitch * kBytesPerPixel, to.format->format, target, to.pitch);
    }
}

PixelBuffer WindowSurface::Fetch(SDL_Window* window) {
    Release();
    surface_ = SDL_GetWindowSurface(window);
    if (surface_ == nullptr) return pixels_;
    if (HoldsHostPixels(*surface_)) {
        pixels_ = {static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                   surface_->pitch / kBytesPerPixel};
    } else {
        buffer_.assign(static_cast<std::size_t>(surface_->w) * surface_->h, 0);
        pixels_ = {buffer_.data(), surface_->w, surface_->h, surface_->w};
    }
    return pixels_;
}

void WindowSurface::Present(SDL_Window* window, std::span<const Rect> rects) {
    if (surface_ == nullptr || rects.empty()) return;
    if (!buffer_.empty()) {
        // The surface's pixel pointer may be used only between lock and unlock. If the lock fails,
        // this present shows nothing.
        if (SDL_LockSurface(surface_) != 0) return;
        ConvertRects(pixels_, *surface_, rects);
        SDL_UnlockSurface(surface_);
    }
    updateRects_.clear();
    for (const Rect& rect : rects) {
        const Rect part = ClipRect(rect, pixels_.width, pixels_.height);
        // Rectangles that clip to nothing are dropped, and if none remain SDL is not called.
        if (part.w > 0 && part.h > 0) updateRects_.push_back(ToSdlRect(part));
    }
    if (updateRects_.empty()) return;
    SDL_UpdateWindowSurfaceRects(window, updateRects_.data(), static_cast<int>(updateRects_.size()));
}

void WindowSurface::Release() {
    surface_ = nullptr;
    buffer_.clear();
    buffer_.shrink_to_fit();
    pixels_ = {};
}

}  // namespace platform::sdl
