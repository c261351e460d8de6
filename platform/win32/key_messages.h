#pragma once

#include <cstdint>

// What a key's message means to the window: the host's key codes are the system's own.
namespace platform::win32 {

enum class KeyAction : std::uint8_t {
    Ignore,            // an auto-repeat, or no key
    Hold,              // the key went down
    Release,           // the key went up
    Close,             // Escape going down, as the close box
    ToggleFullscreen,  // F11, or Enter with Alt, going down
};

KeyAction ActionOf(std::uint8_t vKey, bool down, bool repeat, bool alt);

}  // namespace platform::win32
