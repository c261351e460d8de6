#pragma once

#include <cstdint>
#include <optional>
#include <span>

// What a game controller's controls mean: the program hands the backend a map from controls to
// virtual-key codes, so that a backend knows a controller's buttons and sticks but not the game.
namespace platform::window {

// A control of a game controller that holds a key: a button, or a stick pushed over half way.
enum class ControllerControl : std::uint8_t {
    DpadLeft,
    DpadRight,
    DpadUp,
    DpadDown,
    ButtonSouth,  // the lower face button
    ButtonEast,
    ButtonWest,
    ButtonNorth,
    LeftStickLeft,
    LeftStickRight,
    LeftStickUp,
    LeftStickDown,
};

struct ControllerBinding {
    ControllerControl control;
    std::uint8_t vKey;  // platform/keyboard.h
};

using ControllerMap = std::span<const ControllerBinding>;

// The key that `control` holds in `map`, or nothing when the map leaves it out.
inline std::optional<std::uint8_t> KeyOf(ControllerMap map, ControllerControl control) {
    for (const ControllerBinding& binding : map)
        if (binding.control == control) return binding.vKey;
    return std::nullopt;
}

}  // namespace platform::window
