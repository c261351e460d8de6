/*
 * Checks ActionOf, which turns a key code and three flags (down, repeat, Alt held) into one
 * action, against a table of cases. It is called directly with plain values, so no window or
 * message loop takes part.
 */
#include "platform/win32/key_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"

namespace platform::win32 {
namespace {

struct KeyCase {
    std::string name;
    std::uint8_t vKey;
    bool down;
    bool repeat;
    bool alt;
    KeyAction action;
};

class KeyActionTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyActionTest, AKeyMessageMeansItsAction) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(ActionOf(c.vKey, c.down, c.repeat, c.alt), c.action);
}

// F11 lies ten codes after F1.
constexpr std::uint8_t kF11 = VK_F1 + 10;

// Repeats are ignored for ordinary keys and for those that close or toggle, so holding F11 toggles
// once. Enter is held as a key unless Alt is down, and Alt's own press is a hold although its Alt
// flag is set. Escape closes going down, yet its release is a plain Release.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyActionTest,
    testing::Values(KeyCase{"LeftDown", VK_LEFT, true, false, false, KeyAction::Hold},
                    KeyCase{"LeftUp", VK_LEFT, false, false, false, KeyAction::Release},
                    KeyCase{"SpaceRepeat", VK_SPACE, true, true, false, KeyAction::Ignore},
                    KeyCase{"AltDown", VK_MENU, true, false, true, KeyAction::Hold},
                    KeyCase{"EscapeDown", VK_ESCAPE, true, false, false, KeyAction::Close},
                    KeyCase{"EscapeRepeat", VK_ESCAPE, true, true, false, KeyAction::Ignore},
                    KeyCase{"EscapeUp", VK_ESCAPE, false, false, false, KeyAction::Release},
                    KeyCase{"F11Down", kF11, true, false, false, KeyAction::ToggleFullscreen},
                    KeyCase{"F11Repeat", kF11, true, true, false, KeyAction::Ignore},
                    KeyCase{"AltEnterDown", VK_RETURN, true, false, true,
                            KeyAction::ToggleFullscreen},
                    KeyCase{"EnterDown", VK_RETURN, true, false, false, KeyAction::Hold},
                    KeyCase{"NoKeyCode", 0xFF, true, false, false, KeyAction::Ignore}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::win32
