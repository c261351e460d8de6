#include "platform/sdl/sdl_events.h"

#include "platform/keyboard.h"

namespace platform::sdl {

namespace {

std::optional<std::uint8_t> VirtualKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_SPACE: return VK_SPACE;
    default: return std::nullopt;
    }
}

std::optional<WindowEvent> TranslateKey(const SDL_KeyboardEvent& key, WindowEvent::Type type) {
    if (key.repeat != 0) return std::nullopt;
    const std::optional<std::uint8_t> vKey = VirtualKey(key.keysym.sym);
    if (!vKey) return std::nullopt;
    return WindowEvent{type, *vKey};
}

std::optional<WindowEvent> TranslateWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE: return WindowEvent{WindowEvent::Type::CloseRequest};
    case SDL_WINDOWEVENT_EXPOSED: return WindowEvent{WindowEvent::Type::Expose};
    // Sent for every change of size, whoever made it; SDL_WINDOWEVENT_RESIZED would repeat it.
    case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowEvent{WindowEvent::Type::Resized};
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<WindowEvent> TranslateEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: return WindowEvent{WindowEvent::Type::CloseRequest};
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window);
    case SDL_KEYDOWN: return TranslateKey(event.key, WindowEvent::Type::KeyDown);
    case SDL_KEYUP: return TranslateKey(event.key, WindowEvent::Type::KeyUp);
    default: return std::nullopt;
    }
}

}  // namespace platform::sdl
