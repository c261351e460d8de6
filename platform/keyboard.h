#pragma once

#include <cstdint>

// The host's key state, as the game polls it.
namespace platform {

inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_RIGHT = 0x27;

// 0x8000 while the key is down, | 0x0001 when it went down since the last query of that key
// (so a tap between two queries is seen once). The query clears the 0x0001 bit.
std::int16_t GetAsyncKeyState(int vKey);

// What the host feeds in from window events and key scripts.
void KeyWentDown(int vKey);
void KeyWentUp(int vKey);
void ResetKeyboard();  // every key up, nothing pressed

}  // namespace platform
