/*
 * Runs single SDL controller events through TranslateControl with a small fixed map and checks the
 * key that the control then holds. Button and Axis build the events, and each row of the table is
 * a separate test. An answer has two levels: no change at all, or a change whose key may be empty
 * because the control now holds nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/keyboard.h"
#include "platform/sdl/game_controllers.h"

// A controller's controls hold what the map given says, and nothing the map leaves out.
namespace platform::sdl {
namespace {

using window::ControllerBinding;
using window::ControllerControl;

// Only the downward half of the left stick is bound, so that one axis can be tried in a bound and
// an unbound direction.
constexpr ControllerBinding kMap[] = {
    {ControllerControl::ButtonEast, VK_RETURN},
    {ControllerControl::DpadUp, VK_UP},
    {ControllerControl::LeftStickDown, VK_DOWN},
};

// The controller's number, 3 here and in Axis, is not compared by the test.
SDL_Event Button(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = 3;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// SDL's stick values run from -32768 to 32767, and on a vertical axis positive is down.
SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 3;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

struct ControlCase {
    std::string name;
    SDL_Event event;
    bool changes;                       // whether the event is the map's at all
    std::optional<std::uint8_t> holds;  // what the control holds after it
};

class TranslateControlTest : public testing::TestWithParam<ControlCase> {};

TEST_P(TranslateControlTest, HoldsWhatTheMapSays) {
    const std::optional<ControlChange> change = TranslateControl(GetParam().event, kMap);
    ASSERT_EQ(change.has_value(), GetParam().changes);
    // Where no change is expected, the row's `holds` is not looked at.
    if (change) {
        EXPECT_EQ(change->vKey, GetParam().holds);
    }
}

// Pushing the left stick up is still a change, with no key: the axis is in the map through its
// other direction, and a key held by it has to be let go. The right stick has no binding either
// way, so even 32767 is no change. 16384, half of 32768, already counts as pushed, while 100
// counts as rest.
INSTANTIATE_TEST_SUITE_P(
    Controls, TranslateControlTest,
    testing::Values(
        ControlCase{"MappedButtonDown", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
                    true, VK_RETURN},
        ControlCase{"MappedButtonUp", Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B),
                    true, std::nullopt},
        ControlCase{"DpadUp", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
                    true, VK_UP},
        ControlCase{"ButtonTheMapLeavesOut",
                    Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), false, std::nullopt},
        ControlCase{"StickDownHalfWay", Axis(SDL_CONTROLLER_AXIS_LEFTY, 16384), true, VK_DOWN},
        ControlCase{"StickUpTheMapLeavesOut", Axis(SDL_CONTROLLER_AXIS_LEFTY, -16384), true,
                    std::nullopt},
        ControlCase{"StickAtRest", Axis(SDL_CONTROLLER_AXIS_LEFTY, 100), true, std::nullopt},
        ControlCase{"OtherStick", Axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767), false, std::nullopt}),
    [](const testing::TestParamInfo<ControlCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::sdl
