#pragma once

#include <SDL.h>

#include <optional>

#include "platform/host/backend.h"

namespace platform::sdl {

// What an SDL event means to the host, or nothing when the host has no use for it. Every key
// with a virtual-key code (platform/keyboard.h) is reported; a key's auto-repeats are dropped.
// Escape going down is a close request, as the window's close box is.
std::optional<WindowEvent> TranslateEvent(const SDL_Event& event);

// Whether the event asks for fullscreen or back: F11, or Enter with Alt, going down.
bool IsFullscreenToggle(const SDL_Event& event);

}  // namespace platform::sdl
