/*
 * Wraps the icon's pixels in a short-lived SDL surface and gives that to the window.
 */
#include "platform/sdl/window_icon.h"

namespace platform::sdl {

void SetWindowIcon(SDL_Window* window, const WindowIcon& icon) {
    const Size size = icon.size;
    if (size.width <= 0 || size.height <= 0) return;
    // The surface borrows the pixels, in rows of width * 4 bytes, so freeing it leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(icon.pixels.data()), size.width, size.height, 32,
        size.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);  // takes a copy
    SDL_FreeSurface(surface);
}

}  // namespace platform::sdl
