#pragma once

#include <SDL.h>

#include "platform/sdl/window_settings.h"

namespace platform::sdl {

// Gives `window` the icon, its transparent colour transparent; nothing for an empty picture.
void SetWindowIcon(SDL_Window* window, const WindowIcon& icon);

}  // namespace platform::sdl
