#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/pixel_buffer.h"

namespace platform::sdl {

// The window's pixels, as 0x00RRGGBB words, over an SDL window surface: the surface's own
// pixels when it stores such words and needs no lock, otherwise a 32-bit buffer that is
// converted into the surface, rectangle by rectangle, when they are shown.
class WindowFramebuffer {
public:
    // Takes the window's surface afresh: after the window opened or changed size. Empty when
    // SDL has none to give.
    PixelBuffer Fetch(SDL_Window* window);
    // Shows these rectangles in the window with one SDL call. Nothing happens for none.
    void Present(SDL_Window* window, std::span<const Rect> rects);
    // Forgets the surface: the window is gone.
    void Release();

private:
    // A 32-bit buffer for the scaled window pixels where the surface holds another format,
    // converted into surface_ when presented.
    void TakeBuffer();

    SDL_Surface* surface_ = nullptr;        // owned by the window
    std::vector<std::uint32_t> buffer_;     // empty while pixels go straight into surface_
    SDL_Surface* bufferSurface_ = nullptr;  // over buffer_, so that SDL keeps its converter
    PixelBuffer pixels_;
    std::vector<SDL_Rect> updateRects_;  // kept between presents, so presenting allocates nothing
};

// True when 0x00RRGGBB pixels can be written straight into this surface.
bool HoldsHostPixels(const SDL_Surface& surface);

// Copies these rectangles of `from` into the same places of `to`, converting to its pixel
// format. Each rectangle is clipped to both; SDL locks what must be locked.
void ConvertRects(SDL_Surface& from, SDL_Surface& to, std::span<const Rect> rects);

}  // namespace platform::sdl
