#pragma once

#include <cstdint>

// The host's key state, as the game polls it.
namespace platform {

// Virtual-key codes, 0 to 255. A letter's code is its capital ('A'), a digit's its character
// ('0'); VK_F1 + n - 1 is Fn up to F24, VK_NUMPAD0 + n the keypad's digit n. A modifier has one
// code for both its keys, as a key message reports it; the two logo keys have a code each.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;  // Alt
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;  // Caps Lock
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;  // Page Up
inline constexpr int VK_NEXT = 0x22;   // Page Down
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_SNAPSHOT = 0x2C;  // Print Screen
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_LWIN = 0x5B;
inline constexpr int VK_RWIN = 0x5C;
inline constexpr int VK_APPS = 0x5D;  // the menu key
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;
// The punctuation keys, named by what they give on a US keyboard.
inline constexpr int VK_OEM_1 = 0xBA;     // ;
inline constexpr int VK_OEM_PLUS = 0xBB;  // =
inline constexpr int VK_OEM_COMMA = 0xBC;
inline constexpr int VK_OEM_MINUS = 0xBD;
inline constexpr int VK_OEM_PERIOD = 0xBE;
inline constexpr int VK_OEM_2 = 0xBF;  // /
inline constexpr int VK_OEM_3 = 0xC0;  // `
inline constexpr int VK_OEM_4 = 0xDB;  // [
inline constexpr int VK_OEM_5 = 0xDC;  // backslash
inline constexpr int VK_OEM_6 = 0xDD;  // ]
inline constexpr int VK_OEM_7 = 0xDE;  // '

// 0x8000 while the key is down, | 0x0001 when it went down since the last query of that key
// (so a tap between two queries is seen once). The query clears the 0x0001 bit.
std::int16_t GetAsyncKeyState(int vKey);

// What the host feeds in from window events and key scripts.
void KeyWentDown(int vKey);
void KeyWentUp(int vKey);
void ResetKeyboard();  // every key up, nothing pressed

}  // namespace platform
