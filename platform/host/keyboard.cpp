/*
 * Keeps one record per key code, which key events update and polling reads. Codes outside 0 to 255
 * change nothing and read as 0.
 */
#include "platform/keyboard.h"

#include <array>

namespace platform {

namespace {

struct KeyState {
    bool down = false;
    bool pressedSinceQuery = false;
};

std::array<KeyState, 256> keys;

bool IsKeyCode(int vKey) { return vKey >= 0 && vKey < static_cast<int>(keys.size()); }

}  // namespace

std::int16_t GetAsyncKeyState(int vKey) {
    if (!IsKeyCode(vKey)) return 0;
    KeyState& key = keys[static_cast<std::size_t>(vKey)];
    std::uint16_t result = 0;
    if (key.down) result |= 0x8000u;
    if (key.pressedSinceQuery) result |= 0x0001u;
    key.pressedSinceQuery = false;
    return static_cast<std::int16_t>(result);
}

void KeyWentDown(int vKey) {
    if (!IsKeyCode(vKey)) return;
    KeyState& key = keys[static_cast<std::size_t>(vKey)];
    // A repeated down for a held key is no new press.
    if (!key.down) key.pressedSinceQuery = true;
    key.down = true;
}

void KeyWentUp(int vKey) {
    if (!IsKeyCode(vKey)) return;
    // The pressed mark stays, so a tap that ended before the query still reads as 0x0001.
    keys[static_cast<std::size_t>(vKey)].down = false;
}

void ResetKeyboard() { keys.fill(KeyState{}); }

}  // namespace platform
