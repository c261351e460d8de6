/*
 * Feeds hand-built SDL events to the two functions that read them, TranslateEvent and
 * IsFullscreenToggle, one table of cases for each. The builders fill in an event's type and the
 * few fields that the cases turn on, so no window or display is needed. Each row of a table
 * becomes a test of its own, and the tests share no state, so their order does not matter. An
 * empty optional in the first table stands for an SDL event that gives the host nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/keyboard.h"
#include "platform/sdl/sdl_events.h"

namespace platform::sdl {
namespace {

using Type = WindowEvent::Type;

// Enough by itself where the type says everything, as for a quit or a mouse motion; Window and Key
// build on it.
SDL_Event Plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

SDL_Event Window(Uint8 what) {
    SDL_Event event = Plain(SDL_WINDOWEVENT);
    event.window.event = what;
    return event;
}

// By default a first press without modifiers: SDL sets repeat to non-zero on the presses it makes
// while a key is held. The scancode is not filled in, so the cases rest on the keycode alone.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event event = Plain(type);
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

// A sum such as VK_F1 + 11 is an int, and braces refuse to narrow an int variable to a byte, hence
// the cast. A code above 255 would lose its high bits here without a word.
WindowEvent Down(int vKey) { return {Type::KeyDown, static_cast<std::uint8_t>(vKey)}; }
WindowEvent Up(int vKey) { return {Type::KeyUp, static_cast<std::uint8_t>(vKey)}; }

struct EventCase {
    std::string name;
    SDL_Event event;
    std::optional<WindowEvent> expected;
};

class TranslateEventTest : public testing::TestWithParam<EventCase> {};

TEST_P(TranslateEventTest, GivesTheHostsEvent) {
    const std::optional<WindowEvent> got = TranslateEvent(GetParam().event);
    // Stops the test when only one side holds an event, so past the next line both optionals can
    // be dereferenced.
    ASSERT_EQ(got.has_value(), GetParam().expected.has_value());
    if (!got) return;
    EXPECT_EQ(got->type, GetParam().expected->type);
    // Compared for a close request too, where the expected key is the one WindowEvent has when
    // only its type is given.
    EXPECT_EQ(got->key, GetParam().expected->key);
}

// The rows sit where a single offset would go wrong. SDL's keycodes for F13 to F24 do not follow
// on from F12, while the expected codes run on from VK_F1 without a gap. SDL also puts keypad 0
// after keypad 9, while VK_NUMPAD0 comes before the other digits. Escape closes on its first
// press, gives nothing on a repeat, and is an ordinary key when it comes up. Case names become
// test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, TranslateEventTest,
    testing::Values(
        EventCase{"Quit", Plain(SDL_QUIT), WindowEvent{Type::CloseRequest}},
        EventCase{"CloseButton", Window(SDL_WINDOWEVENT_CLOSE), WindowEvent{Type::CloseRequest}},
        EventCase{"FocusGained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), std::nullopt},
        EventCase{"LeftDown", Key(SDL_KEYDOWN, SDLK_LEFT), WindowEvent{Type::KeyDown, VK_LEFT}},
        EventCase{"RightDown", Key(SDL_KEYDOWN, SDLK_RIGHT), WindowEvent{Type::KeyDown, VK_RIGHT}},
        EventCase{"SpaceDown", Key(SDL_KEYDOWN, SDLK_SPACE), WindowEvent{Type::KeyDown, VK_SPACE}},
        EventCase{"SpaceUp", Key(SDL_KEYUP, SDLK_SPACE), WindowEvent{Type::KeyUp, VK_SPACE}},
        EventCase{"LeftRepeat", Key(SDL_KEYDOWN, SDLK_LEFT, 1), std::nullopt},
        EventCase{"LetterAIsItsCapital", Key(SDL_KEYDOWN, SDLK_a), Down('A')},
        EventCase{"LetterZUp", Key(SDL_KEYUP, SDLK_z), Up('Z')},
        EventCase{"Digit0", Key(SDL_KEYDOWN, SDLK_0), Down('0')},
        EventCase{"Digit9", Key(SDL_KEYDOWN, SDLK_9), Down('9')},
        EventCase{"F1", Key(SDL_KEYDOWN, SDLK_F1), Down(VK_F1)},
        EventCase{"F12", Key(SDL_KEYDOWN, SDLK_F12), Down(VK_F1 + 11)},
        EventCase{"F13", Key(SDL_KEYDOWN, SDLK_F13), Down(VK_F1 + 12)},
        EventCase{"F24", Key(SDL_KEYDOWN, SDLK_F24), Down(VK_F1 + 23)},
        EventCase{"Keypad0", Key(SDL_KEYDOWN, SDLK_KP_0), Down(VK_NUMPAD0)},
        EventCase{"Keypad1", Key(SDL_KEYDOWN, SDLK_KP_1), Down(VK_NUMPAD0 + 1)},
        EventCase{"Keypad9", Key(SDL_KEYDOWN, SDLK_KP_9), Down(VK_NUMPAD0 + 9)},
        EventCase{"KeypadEnterIsEnter", Key(SDL_KEYDOWN, SDLK_KP_ENTER), Down(VK_RETURN)},
        EventCase{"EscapeIsACloseRequest", Key(SDL_KEYDOWN, SDLK_ESCAPE),
                  WindowEvent{Type::CloseRequest}},
        EventCase{"EscapeRepeat", Key(SDL_KEYDOWN, SDLK_ESCAPE, 1), std::nullopt},
        EventCase{"EscapeUp", Key(SDL_KEYUP, SDLK_ESCAPE), Up(VK_ESCAPE)},
        EventCase{"Up", Key(SDL_KEYDOWN, SDLK_UP), Down(VK_UP)},
        EventCase{"RightShiftIsShift", Key(SDL_KEYDOWN, SDLK_RSHIFT), Down(VK_SHIFT)},
        EventCase{"LeftAltIsMenu", Key(SDL_KEYDOWN, SDLK_LALT), Down(VK_MENU)},
        EventCase{"Quote", Key(SDL_KEYDOWN, SDLK_QUOTE), Down(VK_OEM_7)},
        EventCase{"KeyWithoutACode", Key(SDL_KEYDOWN, SDLK_AUDIOMUTE), std::nullopt},
        EventCase{"CharacterWithoutAKey", Key(SDL_KEYDOWN, 0xE9), std::nullopt},
        EventCase{"MouseMotion", Plain(SDL_MOUSEMOTION), std::nullopt}),
    [](const testing::TestParamInfo<EventCase>& info) { return info.param.name; });

struct ToggleCase {
    std::string name;
    SDL_Event event;
    bool toggles;
};

class FullscreenToggleTest : public testing::TestWithParam<ToggleCase> {};

// A repeat must not count, or holding the key down would flip the window back and forth.
TEST_P(FullscreenToggleTest, OnlyF11OrAltEnterGoingDownToggles) {
    EXPECT_EQ(IsFullscreenToggle(GetParam().event), GetParam().toggles);
}

// F11 toggles with Shift held as well, while Enter needs an Alt, left or right, and Ctrl does not
// stand in for it. AltF10 shows that Alt does not make a toggle of other keys.
INSTANTIATE_TEST_SUITE_P(
    Keys, FullscreenToggleTest,
    testing::Values(ToggleCase{"F11", Key(SDL_KEYDOWN, SDLK_F11), true},
                    ToggleCase{"ShiftF11", Key(SDL_KEYDOWN, SDLK_F11, 0, KMOD_LSHIFT), true},
                    ToggleCase{"F11Up", Key(SDL_KEYUP, SDLK_F11), false},
                    ToggleCase{"F11Repeat", Key(SDL_KEYDOWN, SDLK_F11, 1), false},
                    ToggleCase{"LeftAltEnter", Key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LALT), true},
                    ToggleCase{"RightAltEnter", Key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_RALT), true},
                    ToggleCase{"AltEnterUp", Key(SDL_KEYUP, SDLK_RETURN, 0, KMOD_LALT), false},
                    ToggleCase{"Enter", Key(SDL_KEYDOWN, SDLK_RETURN), false},
                    ToggleCase{"CtrlEnter", Key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LCTRL), false},
                    ToggleCase{"AltF10", Key(SDL_KEYDOWN, SDLK_F10, 0, KMOD_LALT), false}),
    [](const testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::sdl
