#pragma once

// What a game controller plays: its d-pad or left stick turns the ship, and its lower face
// button (A) jumps it, as Left, Right and Space do.

#include "platform/keyboard.h"
#include "platform/window/controller_map.h"

namespace game {

using platform::window::ControllerControl;

inline constexpr platform::window::ControllerBinding kControllerMap[] = {
    {ControllerControl::DpadLeft, platform::VK_LEFT},
    {ControllerControl::DpadRight, platform::VK_RIGHT},
    {ControllerControl::LeftStickLeft, platform::VK_LEFT},
    {ControllerControl::LeftStickRight, platform::VK_RIGHT},
    {ControllerControl::ButtonSouth, platform::VK_SPACE},
};

}  // namespace game
