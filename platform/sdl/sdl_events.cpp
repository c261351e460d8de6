/*
 * Turns SDL events into the host's key events and close requests. The event's type picks the path:
 * key events are looked up in a table of keycode runs, and window events yield a close request or
 * nothing. No state is kept between events. The fullscreen test stands apart: TranslateEvent still
 * reports F11 and Enter as ordinary keys, so a caller that wants them as a toggle must ask
 * IsFullscreenToggle too.
 */
#include "platform/sdl/sdl_events.h"

#include "platform/keyboard.h"

namespace platform::sdl {

namespace {

// SDL keys `first` to `last` have the virtual-key codes `vKey` onwards.
struct KeyRun {
    SDL_Keycode first;
    SDL_Keycode last;
    int vKey;
};

constexpr KeyRun One(SDL_Keycode key, int vKey) { return {key, key, vKey}; }

// A run works only where both sides count up in step. F1 to F24 needs two runs because SDL's codes
// jump between F12 and F13, and keypad 0 stands alone because SDL numbers it after keypad 9. Left
// and right Shift, Ctrl and Alt share one code each, so the host can't tell the sides apart.
constexpr KeyRun kKeyRuns[] = {
    {SDLK_a, SDLK_z, 'A'},
    {SDLK_0, SDLK_9, '0'},
    {SDLK_F1, SDLK_F12, VK_F1},
    {SDLK_F13, SDLK_F24, VK_F1 + 12},
    {SDLK_KP_1, SDLK_KP_9, VK_NUMPAD0 + 1},
    One(SDLK_KP_0, VK_NUMPAD0),
    One(SDLK_KP_PERIOD, VK_DECIMAL),
    One(SDLK_KP_PLUS, VK_ADD),
    One(SDLK_KP_MINUS, VK_SUBTRACT),
    One(SDLK_KP_MULTIPLY, VK_MULTIPLY),
    One(SDLK_KP_DIVIDE, VK_DIVIDE),
    One(SDLK_KP_ENTER, VK_RETURN),
    One(SDLK_RETURN, VK_RETURN),
    One(SDLK_ESCAPE, VK_ESCAPE),
    One(SDLK_BACKSPACE, VK_BACK),
    One(SDLK_TAB, VK_TAB),
    One(SDLK_SPACE, VK_SPACE),
    One(SDLK_LEFT, VK_LEFT),
    One(SDLK_RIGHT, VK_RIGHT),
    One(SDLK_UP, VK_UP),
    One(SDLK_DOWN, VK_DOWN),
    One(SDLK_INSERT, VK_INSERT),
    One(SDLK_DELETE, VK_DELETE),
    One(SDLK_HOME, VK_HOME),
    One(SDLK_END, VK_END),
    One(SDLK_PAGEUP, VK_PRIOR),
    One(SDLK_PAGEDOWN, VK_NEXT),
    One(SDLK_LSHIFT, VK_SHIFT),
    One(SDLK_RSHIFT, VK_SHIFT),
    One(SDLK_LCTRL, VK_CONTROL),
    One(SDLK_RCTRL, VK_CONTROL),
    One(SDLK_LALT, VK_MENU),
    One(SDLK_RALT, VK_MENU),
    One(SDLK_LGUI, VK_LWIN),
    One(SDLK_RGUI, VK_RWIN),
    One(SDLK_APPLICATION, VK_APPS),
    One(SDLK_CAPSLOCK, VK_CAPITAL),
    One(SDLK_NUMLOCKCLEAR, VK_NUMLOCK),
    One(SDLK_SCROLLLOCK, VK_SCROLL),
    One(SDLK_PRINTSCREEN, VK_SNAPSHOT),
    One(SDLK_PAUSE, VK_PAUSE),
    One(SDLK_SEMICOLON, VK_OEM_1),
    One(SDLK_EQUALS, VK_OEM_PLUS),
    One(SDLK_COMMA, VK_OEM_COMMA),
    One(SDLK_MINUS, VK_OEM_MINUS),
    One(SDLK_PERIOD, VK_OEM_PERIOD),
    One(SDLK_SLASH, VK_OEM_2),
    One(SDLK_BACKQUOTE, VK_OEM_3),
    One(SDLK_LEFTBRACKET, VK_OEM_4),
    One(SDLK_BACKSLASH, VK_OEM_5),
    One(SDLK_RIGHTBRACKET, VK_OEM_6),
    One(SDLK_QUOTE, VK_OEM_7),
};

// The offset into the run is added to its first code: SDLK_c lies 2 past SDLK_a, which gives 'A' +
// 2 = 'C'. Keys outside the table give nothing.
std::optional<std::uint8_t> VirtualKey(SDL_Keycode key) {
    for (const KeyRun& run : kKeyRuns)
        if (key >= run.first && key <= run.last)
            return static_cast<std::uint8_t>(run.vKey + (key - run.first));
    return std::nullopt;
}

// Repeats go first, so holding Escape asks to close once. Only its press is turned into the
// request; its release passes through the table as a KeyUp of VK_ESCAPE.
std::optional<WindowEvent> TranslateKey(const SDL_KeyboardEvent& key, WindowEvent::Type type) {
    if (key.repeat != 0) return std::nullopt;
    if (type == WindowEvent::Type::KeyDown && key.keysym.sym == SDLK_ESCAPE)
        return WindowEvent{WindowEvent::Type::CloseRequest};
    const std::optional<std::uint8_t> vKey = VirtualKey(key.keysym.sym);
    if (!vKey) return std::nullopt;
    return WindowEvent{type, *vKey};
}

std::optional<WindowEvent> TranslateWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE: return WindowEvent{WindowEvent::Type::CloseRequest};
    default: return std::nullopt;
    }
}

}  // namespace

// Repeats are refused, or a held F11 would flip the window back and forth. Either Alt counts, but
// only the main Enter key: the keypad's has a keycode of its own.
bool IsFullscreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    return key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0);
}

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
