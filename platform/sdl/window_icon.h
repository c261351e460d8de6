#pragma once

#include <SDL.h>

#include "platform/host/backend.h"

namespace platform::sdl {

// Gives `window` the icon; nothing for an empty one.
void SetWindowIcon(SDL_Window* window, const WindowIcon& icon);

}  // namespace platform::sdl
