#include "platform/sdl/window_icon.h"

#include <cstdint>
#include <vector>

namespace platform::sdl {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

}  // namespace

void SetWindowIcon(SDL_Window* window, const WindowIcon& icon) {
    const bmp::Image& picture = icon.picture;
    if (picture.width <= 0 || picture.height <= 0) return;
    std::vector<std::uint32_t> argb;
    argb.reserve(picture.pixels.size());
    for (const std::uint32_t pixel : picture.pixels)
        argb.push_back(pixel == icon.transparent ? 0 : (pixel | kOpaque));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        argb.data(), picture.width, picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);  // takes a copy
    SDL_FreeSurface(surface);
}

}  // namespace platform::sdl
