#include "platform/win32/key_messages.h"

#include "platform/keyboard.h"

namespace platform::win32 {

namespace {

constexpr int kF11 = VK_F1 + 10;
constexpr std::uint8_t kNoKey = 0xFF;  // what a key without a code of its own reports

}  // namespace

KeyAction ActionOf(std::uint8_t vKey, bool down, bool repeat, bool alt) {
    if (repeat || vKey == 0 || vKey == kNoKey) return KeyAction::Ignore;
    if (!down) return KeyAction::Release;
    if (vKey == kF11 || (vKey == VK_RETURN && alt)) return KeyAction::ToggleFullscreen;
    if (vKey == VK_ESCAPE) return KeyAction::Close;
    return KeyAction::Hold;
}

}  // namespace platform::win32
